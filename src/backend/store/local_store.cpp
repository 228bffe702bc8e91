#include "backend/store/local_store.h"

#include "backend/store/document_batches.h"
#include "backend/store/document_id.h"
#include "backend/store/entry_indexes.h"
#include "backend/store/field_blob.h"
#include "backend/store/local_reads.h"
#include "backend/store/path_check.h"

#include <QPointer>
#include <QStringList>

namespace orbel {

namespace {

using Code = StoreError::Code;

struct DocumentKey {
    QString collection;
    QString id;
};

DocumentKey documentKey(const QString &path)
{
    checkDocumentPath(path);
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash), path.mid(slash + 1)};
}

StoreError damaged(const WorkspaceDatabase &db, const QString &path)
{
    return {Code::Internal,
            QStringLiteral("The document %1 in the workspace database %2 is damaged.").arg(path, db.filePath())};
}

// Binds parameters 3 to 6 of a document row: the fields and the sort columns of "created".
void bindContent(SqlStatement &s, const Fields &fields)
{
    s.bindBlob(3, encodeFields(fields));
    const auto created = fields.value(QStringLiteral("created"));
    if (!created) {
        s.bindNull(4).bindNull(5).bindNull(6);
        return;
    }
    s.bind(4, qint64(created->kind()));
    switch (created->kind()) {
    case Value::Kind::Null:
        s.bindNull(5).bindNull(6);
        break;
    case Value::Kind::Integer:
        s.bind(5, created->toInteger()).bindNull(6);
        break;
    case Value::Kind::Timestamp:
        s.bind(5, created->toTimestampMicros()).bindNull(6);
        break;
    case Value::Kind::String:
        // Blobs compare by their bytes: the UTF-8 order of the cloud store.
        s.bindNull(5).bindBlob(6, created->toString().toUtf8());
        break;
    }
}

struct EncodedFilter {
    QByteArray field;
    QByteArray value;
};

Document readDocument(WorkspaceDatabase &db, const QString &path)
{
    const DocumentKey key = documentKey(path);
    SqlStatement s(db, "SELECT fields FROM documents WHERE collection = ?1 AND id = ?2");
    s.bind(1, key.collection).bind(2, key.id);
    if (!s.step())
        throw StoreError(Code::NotFound, QStringLiteral("The document %1 does not exist.").arg(path));
    auto fields = FieldBlobReader().decode(s.blob(0));
    if (!fields)
        throw damaged(db, path);
    return Document::inCollection(key.collection, key.id, std::move(*fields));
}

} // namespace

QList<Document> readQuery(WorkspaceDatabase &db, const Query &query)
{
    checkCollectionPath(query.collection);
    QList<EncodedFilter> filters;
    for (const auto &f : query.activeFilters())
        filters.append({f.field.toUtf8(), f.value->toUtf8()});

    const QuerySql statement = querySql(query);
    SqlStatement s(db, statement.sql.constData());
    s.bind(1, query.collection);
    for (int i = 0; i < statement.texts.size(); ++i)
        s.bindUtf8(2 + i, statement.texts.at(i));

    const QString prefix = query.collection + QLatin1Char('/');
    DocumentBatches documents(query.collection);
    while (s.step()) {
        const QByteArrayView blob = s.blob(1);
        bool matches = true;
        for (const auto &f : std::as_const(filters)) {
            const auto holds = FieldBlobReader::holdsString(blob, f.field, f.value);
            if (!holds)
                throw damaged(db, prefix + s.text(0));
            if (!*holds) {
                matches = false;
                break;
            }
        }
        if (!matches)
            continue;
        if (!documents.add(s.textBytes(0), blob))
            throw damaged(db, prefix + documents.lastId());
    }
    DocumentBatches::Outcome out = documents.finish();
    if (out.damagedId)
        throw damaged(db, prefix + *out.damagedId);
    return std::move(out.documents);
}

namespace {

QString addDocument(WorkspaceDatabase &db, const QString &collection, const Fields &fields)
{
    checkCollectionPath(collection);
    SqlStatement s(db, "INSERT INTO documents"
                       " (collection, id, fields, created_kind, created_number, created_text)"
                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (collection, id) DO NOTHING");
    bindContent(s, fields);
    s.bind(1, collection);
    // A clash of two random 20-character ids is next to impossible, but it must not overwrite.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString id = newDocumentId();
        s.bind(2, id);
        s.step();
        if (db.changes() == 1)
            return id;
        s.reset();
    }
    throw StoreError(Code::Internal, QStringLiteral("No free document id was found in %1.").arg(collection));
}

void writeDocument(WorkspaceDatabase &db, const QString &path, const Fields &fields)
{
    const DocumentKey key = documentKey(path);
    SqlStatement s(db, "INSERT INTO documents"
                       " (collection, id, fields, created_kind, created_number, created_text)"
                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (collection, id) DO UPDATE SET"
                       " fields = excluded.fields, created_kind = excluded.created_kind,"
                       " created_number = excluded.created_number, created_text = excluded.created_text");
    s.bind(1, key.collection).bind(2, key.id);
    bindContent(s, fields);
    s.step();
}

// Inside a transaction of the caller's, so that the read and the write see the same document.
void mergeIntoDocument(WorkspaceDatabase &db, const QString &path, const Fields &fields)
{
    const DocumentKey key = documentKey(path);
    Fields merged;
    {
        SqlStatement read(db, "SELECT fields FROM documents WHERE collection = ?1 AND id = ?2");
        read.bind(1, key.collection).bind(2, key.id);
        if (!read.step())
            throw StoreError(Code::NotFound, QStringLiteral("The document %1 does not exist.").arg(path));
        auto stored = FieldBlobReader().decode(read.blob(0));
        if (!stored)
            throw damaged(db, path);
        merged = std::move(*stored);
    }
    for (const auto &[k, v] : fields)
        merged.insert(k, v);
    SqlStatement write(db, "UPDATE documents SET fields = ?3, created_kind = ?4, created_number = ?5,"
                           " created_text = ?6 WHERE collection = ?1 AND id = ?2");
    write.bind(1, key.collection).bind(2, key.id);
    bindContent(write, merged);
    write.step();
}

void updateDocument(WorkspaceDatabase &db, const QString &path, const Fields &fields)
{
    SqlTransaction transaction(db);
    mergeIntoDocument(db, path, fields);
    transaction.commit();
}

void removeDocument(WorkspaceDatabase &db, const QString &path)
{
    const DocumentKey key = documentKey(path);
    SqlStatement s(db, "DELETE FROM documents WHERE collection = ?1 AND id = ?2");
    s.bind(1, key.collection).bind(2, key.id);
    s.step();
}

// One transaction: a failing write rolls back the ones before it.
void commitWrites(WorkspaceDatabase &db, const QList<Write> &writes)
{
    checkCommit(writes);
    if (writes.isEmpty())
        return;
    SqlTransaction transaction(db);
    for (const Write &write : writes) {
        switch (write.kind) {
        case Write::Kind::Set:
            writeDocument(db, write.path, write.fields);
            break;
        case Write::Kind::Update:
            mergeIntoDocument(db, write.path, write.fields);
            break;
        case Write::Kind::Remove:
            removeDocument(db, write.path);
            break;
        }
    }
    transaction.commit();
}

} // namespace

QuerySql querySql(const Query &query)
{
    // Without "created" a document takes no part in an ordered query; ties go by id in the
    // direction of the order, as in the cloud store. Filters on the fields that identify an entry
    // read through their index.
    QuerySql out{"SELECT id, fields FROM documents WHERE collection = ?1", {}};
    switch (query.order) {
    case CreatedOrder::None:
        if (const auto lookup = entry_indexes::lookupFor(query.activeFilters(), 2)) {
            out.sql = "SELECT id, fields FROM documents INDEXED BY " + lookup->index + " WHERE collection = ?1"
                      + lookup->where;
            out.texts = lookup->values;
        }
        break;
    case CreatedOrder::Ascending:
        out.sql += " AND created_kind IS NOT NULL ORDER BY created_kind, created_number, created_text, id";
        break;
    case CreatedOrder::Descending:
        out.sql += " AND created_kind IS NOT NULL"
                   " ORDER BY created_kind DESC, created_number DESC, created_text DESC, id DESC";
        break;
    }
    return out;
}

std::optional<Document> findDocument(WorkspaceDatabase &db, const QString &collection, const QString &id)
{
    SqlStatement s(db, "SELECT fields FROM documents WHERE collection = ?1 AND id = ?2");
    s.bind(1, collection).bind(2, id);
    if (!s.step())
        return std::nullopt;
    auto fields = FieldBlobReader().decode(s.blob(0));
    if (!fields)
        throw damaged(db, collection + QLatin1Char('/') + id);
    return Document::inCollection(collection, id, std::move(*fields));
}

QList<Document> readCollection(WorkspaceDatabase &db, const QString &collection)
{
    return readQuery(db, Query{collection, {}, CreatedOrder::None});
}

LocalStore::LocalStore(const WorkspaceDatabase &workspace)
    : m_worker(workspace.newConnection()), m_watches(std::make_unique<LocalWatchHub>(m_worker))
{
}

LocalStore::~LocalStore() = default;

std::unique_ptr<DocumentWatch> LocalStore::watch(QString path)
{
    return m_watches->watch(path);
}

std::unique_ptr<LocalStore> LocalStore::open(const QString &workspaceDir)
{
    return std::make_unique<LocalStore>(*WorkspaceDatabase::open(workspaceDir));
}

// Each call hands the worker copies of its arguments: the coroutine frame that owns them may be
// released before the worker runs. A write tells the open watches at once (if the store still
// lives), so this program's own changes reach its screens without waiting for the next look. The task is made in a
// statement of its own because g++ 12 destroys a lambda argument twice when the call sits inside the co_await
// expression.
QCoro::Task<Document> LocalStore::get(QString path)
{
    auto work = m_worker.run([path](WorkspaceDatabase &db) { return readDocument(db, path); });
    co_return co_await work;
}

QCoro::Task<QList<Document>> LocalStore::list(QString collection)
{
    auto work = m_worker.run([query = Query{std::move(collection), {}, CreatedOrder::None}](WorkspaceDatabase &db) {
        return readQuery(db, query);
    });
    co_return co_await work;
}

QCoro::Task<CollectionRead> LocalStore::queryToFollow(Query query)
{
    auto work = m_worker.run([query, hub = static_cast<const LocalWatchHub *>(m_watches.get())](WorkspaceDatabase &db) {
        return LocalWatchHub::readToFollow(db, query, hub);
    });
    co_return co_await work;
}

std::unique_ptr<DocumentWatch> LocalStore::watchAfter(QString collection, const CollectionRead &read)
{
    return m_watches->watchAfter(collection, read);
}

QCoro::Task<QList<Document>> LocalStore::query(Query query)
{
    auto work = m_worker.run([query](WorkspaceDatabase &db) { return readQuery(db, query); });
    co_return co_await work;
}

QCoro::Task<QString> LocalStore::add(QString collection, Fields fields)
{
    auto work =
        m_worker.run([collection, fields](WorkspaceDatabase &db) { return addDocument(db, collection, fields); });
    QPointer<LocalWatchHub> watches = m_watches.get();
    QString id = co_await work;
    if (watches)
        watches->poke();
    co_return id;
}

QCoro::Task<void> LocalStore::set(QString path, Fields fields)
{
    auto work = m_worker.run([path, fields](WorkspaceDatabase &db) { writeDocument(db, path, fields); });
    QPointer<LocalWatchHub> watches = m_watches.get();
    co_await work;
    if (watches)
        watches->poke();
}

QCoro::Task<void> LocalStore::update(QString path, Fields fields)
{
    auto work = m_worker.run([path, fields](WorkspaceDatabase &db) { updateDocument(db, path, fields); });
    QPointer<LocalWatchHub> watches = m_watches.get();
    co_await work;
    if (watches)
        watches->poke();
}

QCoro::Task<void> LocalStore::remove(QString path)
{
    auto work = m_worker.run([path](WorkspaceDatabase &db) { removeDocument(db, path); });
    QPointer<LocalWatchHub> watches = m_watches.get();
    co_await work;
    if (watches)
        watches->poke();
}

QCoro::Task<void> LocalStore::commit(QList<Write> writes)
{
    auto work = m_worker.run([writes](WorkspaceDatabase &db) { commitWrites(db, writes); });
    QPointer<LocalWatchHub> watches = m_watches.get();
    co_await work;
    if (watches)
        watches->poke();
}

} // namespace orbel
