#include "rules/judged_store.h"

#include "backend/store/document_id.h"
#include "backend/store/path_check.h"
#include "model/paths.h"

#include <QCoroTimer>

#include <algorithm>

namespace orbel::test {

namespace {

const QString kRoot = QStringLiteral("/databases/(default)/documents/");

QStringList rulesPath(const QString &path)
{
    return QStringList{QStringLiteral("databases"), QStringLiteral("(default)"), QStringLiteral("documents")}
           + path.split(QLatin1Char('/'));
}

// A path as exists() names it, as a store path; nothing for a path outside the documents.
std::optional<QString> storePath(const QString &rulesPath)
{
    if (!rulesPath.startsWith(kRoot))
        return std::nullopt;
    return rulesPath.mid(kRoot.size());
}

// Counts a request as pending while it lives.
class InFlight {
public:
    explicit InFlight(int &count) : m_count(count) { ++m_count; }
    ~InFlight() { --m_count; }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;

private:
    int &m_count;
};

} // namespace

void JudgedCloud::judge(const std::optional<QString> &requester, const QString &method, const QString &path,
                        const std::function<bool(const QString &)> &existsAfter)
{
    RulesRequest request;
    request.method = method;
    request.path = rulesPath(path);
    request.uid = requester;
    request.existsBefore = [this](const QString &p) {
        const auto at = storePath(p);
        return at && documents.contains(*at);
    };
    request.existsAfter = [&existsAfter](const QString &p) {
        const auto at = storePath(p);
        return at && existsAfter(*at);
    };
    Verdict verdict{requester.value_or(QString()), method, path, m_rules.covers(request), m_rules.allows(request)};
    m_verdicts.append(verdict);
    if (!verdict.allowed)
        throw StoreError(StoreError::Code::PermissionDenied,
                         QStringLiteral("%1 %2 as \"%3\": refused by the rules").arg(method, path, verdict.requester));
}

void JudgedCloud::judgeRead(const std::optional<QString> &requester, const QString &method, const QString &path)
{
    judge(requester, method, path, [this](const QString &p) { return documents.contains(p); });
}

void JudgedCloud::judgeWrites(const std::optional<QString> &requester, const QList<Write> &writes)
{
    QHash<QString, bool> after;
    for (const Write &write : writes)
        after.insert(write.path, write.kind != Write::Kind::Remove);
    const auto existsAfter = [&](const QString &p) { return after.value(p, documents.contains(p)); };
    for (const Write &write : writes) {
        QString method = QStringLiteral("delete");
        if (write.kind == Write::Kind::Update)
            method = QStringLiteral("update");
        else if (write.kind == Write::Kind::Set)
            method = documents.contains(write.path) ? QStringLiteral("update") : QStringLiteral("create");
        judge(requester, method, write.path, existsAfter);
    }
}

QCoro::Task<void> JudgedStore::arrival()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

QList<Document> JudgedStore::collection(const QString &path) const
{
    QList<Document> out;
    for (auto it = m_cloud.documents.constBegin(); it != m_cloud.documents.constEnd(); ++it)
        if (paths::parentCollection(it.key()) == path)
            out.append({paths::lastSegment(it.key()), it.key(), it.value()});
    std::sort(out.begin(), out.end(), [](const Document &a, const Document &b) { return a.id() < b.id(); });
    return out;
}

void JudgedStore::apply(const QList<Write> &writes)
{
    for (const Write &write : writes)
        if (write.kind == Write::Kind::Update && !m_cloud.documents.contains(write.path))
            throw StoreError(StoreError::Code::NotFound, QStringLiteral("no document at ") + write.path);
    for (const Write &write : writes) {
        switch (write.kind) {
        case Write::Kind::Set:
            m_cloud.documents.insert(write.path, write.fields);
            break;
        case Write::Kind::Update: {
            Fields &stored = m_cloud.documents[write.path];
            for (const auto &[key, value] : write.fields)
                stored.insert(key, value);
            break;
        }
        case Write::Kind::Remove:
            m_cloud.documents.remove(write.path);
            break;
        }
    }
}

QCoro::Task<Document> JudgedStore::get(QString path)
{
    const InFlight counted(m_cloud.m_pending);
    checkDocumentPath(path);
    co_await arrival();
    m_cloud.judgeRead(m_requester(), QStringLiteral("get"), path);
    const auto it = m_cloud.documents.constFind(path);
    if (it == m_cloud.documents.constEnd())
        throw StoreError(StoreError::Code::NotFound, QStringLiteral("no document at ") + path);
    co_return Document{paths::lastSegment(path), path, *it};
}

QCoro::Task<QList<Document>> JudgedStore::list(QString path)
{
    const InFlight counted(m_cloud.m_pending);
    checkCollectionPath(path);
    co_await arrival();
    m_cloud.judgeRead(m_requester(), QStringLiteral("list"), path);
    co_return collection(path);
}

QCoro::Task<QList<Document>> JudgedStore::query(Query q)
{
    const InFlight counted(m_cloud.m_pending);
    checkCollectionPath(q.collection);
    co_await arrival();
    m_cloud.judgeRead(m_requester(), QStringLiteral("list"), q.collection);
    QList<Document> out;
    const auto filters = q.activeFilters();
    for (const Document &d : collection(q.collection))
        if (std::all_of(filters.begin(), filters.end(),
                        [&](const QueryFilter &f) { return d.value(f.field) == std::optional<Value>(*f.value); }))
            out.append(d);
    co_return out;
}

QCoro::Task<QString> JudgedStore::add(QString collectionPath, Fields fields)
{
    const InFlight counted(m_cloud.m_pending);
    checkCollectionPath(collectionPath);
    co_await arrival();
    const QString id = newDocumentId();
    const QList<Write> writes{Write::set(paths::join(collectionPath, id), std::move(fields))};
    m_cloud.judgeWrites(m_requester(), writes);
    apply(writes);
    co_return id;
}

QCoro::Task<void> JudgedStore::set(QString path, Fields fields)
{
    const InFlight counted(m_cloud.m_pending);
    checkDocumentPath(path);
    co_await arrival();
    const QList<Write> writes{Write::set(std::move(path), std::move(fields))};
    m_cloud.judgeWrites(m_requester(), writes);
    apply(writes);
}

QCoro::Task<void> JudgedStore::update(QString path, Fields fields)
{
    const InFlight counted(m_cloud.m_pending);
    checkDocumentPath(path);
    co_await arrival();
    const QList<Write> writes{Write::update(std::move(path), std::move(fields))};
    m_cloud.judgeWrites(m_requester(), writes);
    apply(writes);
}

QCoro::Task<void> JudgedStore::remove(QString path)
{
    const InFlight counted(m_cloud.m_pending);
    checkDocumentPath(path);
    co_await arrival();
    const QList<Write> writes{Write::remove(std::move(path))};
    m_cloud.judgeWrites(m_requester(), writes);
    apply(writes);
}

QCoro::Task<void> JudgedStore::commit(QList<Write> writes)
{
    const InFlight counted(m_cloud.m_pending);
    checkCommit(writes);
    if (writes.isEmpty())
        co_return;
    co_await arrival();
    m_cloud.judgeWrites(m_requester(), writes);
    apply(writes);
}

} // namespace orbel::test
