#include "backend/store/workspace_schema.h"

#include "backend/store/entry_indexes.h"
#include "backend/store/workspace_database.h"

#include <QStringList>

#include <sqlite3.h>

namespace orbel::workspace_schema {

namespace {

// The schema in groups that were created one after the other before the application id existed:
// a workspace of that time holds the first group and any of the others. The text of each
// statement is what such a workspace keeps in its schema table, so it must not change.
const char *const documentsGroup[] = {
    // One row per document, keyed by its collection and id so that a collection is one index
    // range. "created" is copied into columns that sort as the cloud store sorts mixed kinds.
    "CREATE TABLE IF NOT EXISTS documents ("
    " collection TEXT NOT NULL,"
    " id TEXT NOT NULL,"
    " fields BLOB NOT NULL,"
    " created_kind INTEGER,"
    " created_number INTEGER,"
    " created_text BLOB,"
    " UNIQUE (collection, id))",
    "CREATE INDEX IF NOT EXISTS documents_by_created ON documents"
    " (collection, created_kind, created_number, created_text, id)"
    " WHERE created_kind IS NOT NULL",
};
// The local accounts and the kept session.
const char *const accountsGroup[] = {
    "CREATE TABLE IF NOT EXISTS accounts ("
    " uid TEXT PRIMARY KEY NOT NULL,"
    " email TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL,"
    " created_at INTEGER NOT NULL)",
};
const char *const settingsGroup[] = {
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT)",
};

// Version 2: every change of a document leaves its key in a log, so that an open screen learns what
// another window or process changed by reading the log's newest rows, not every document again.
// The log keeps its newest 20,000 rows; a reader that fell further behind reads its documents again.
const char *const changesGroup[] = {
    "CREATE TABLE IF NOT EXISTS changes ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " collection TEXT NOT NULL,"
    " id TEXT NOT NULL)",
    "CREATE TRIGGER IF NOT EXISTS documents_inserted AFTER INSERT ON documents BEGIN"
    " INSERT INTO changes (collection, id) VALUES (new.collection, new.id); END",
    "CREATE TRIGGER IF NOT EXISTS documents_updated AFTER UPDATE ON documents BEGIN"
    " INSERT INTO changes (collection, id) VALUES (new.collection, new.id); END",
    "CREATE TRIGGER IF NOT EXISTS documents_deleted AFTER DELETE ON documents BEGIN"
    " INSERT INTO changes (collection, id) VALUES (old.collection, old.id); END",
    "CREATE TRIGGER IF NOT EXISTS changes_trimmed AFTER INSERT ON changes BEGIN"
    " DELETE FROM changes WHERE seq <= new.seq - 20000; END",
};

// Version 4: the documents of a collection lie side by side in the table itself, in id order, so
// that reading a collection is one pass over neighbouring pages rather than one lookup per
// document. Older workspaces have their documents copied over once (their change log stays).
const char *const clusteredDocuments = "CREATE TABLE IF NOT EXISTS %1 ("
                                       " collection TEXT NOT NULL,"
                                       " id TEXT NOT NULL,"
                                       " fields BLOB NOT NULL,"
                                       " created_kind INTEGER,"
                                       " created_number INTEGER,"
                                       " created_text BLOB,"
                                       " PRIMARY KEY (collection, id)) WITHOUT ROWID";

QByteArray clusteredDocumentsTable(const char *name)
{
    return QString::fromLatin1(clusteredDocuments).arg(QLatin1String(name)).toUtf8();
}

template<std::size_t N>
QStringList statements(const char *const (&group)[N])
{
    QStringList out;
    for (const char *sql : group)
        out.append(QString::fromUtf8(sql));
    return out;
}

// One line per schema object (tables and indexes, the implicit ones included), sorted.
QStringList objectsOf(sqlite3 *db)
{
    QStringList objects;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &s, nullptr) != SQLITE_OK)
        return {QStringLiteral("<unreadable>")};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList parts;
        for (int c = 0; c < 4; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
            parts.append(text ? QString::fromUtf8(text) : QStringLiteral("<none>"));
        }
        objects.append(parts.join(QChar(0x1f)));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return {QStringLiteral("<unreadable>")};
    objects.sort();
    return objects;
}

// The objects the statements make, as SQLite records them, from a scratch database in memory.
QStringList objectsMadeBy(const QStringList &sql)
{
    sqlite3 *db = nullptr;
    QStringList objects;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        bool ok = true;
        for (const QString &statement : sql)
            ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        objects = ok ? objectsOf(db) : QStringList{QStringLiteral("<invalid schema>")};
    }
    sqlite3_close(db);
    return objects;
}

// Every schema an Orbel workspace could have before it carried the application id.
const QList<QStringList> &unstampedSchemas()
{
    static const QList<QStringList> schemas = [] {
        QList<QStringList> out;
        for (const bool accounts : {false, true}) {
            for (const bool settings : {false, true}) {
                QStringList sql = statements(documentsGroup);
                if (accounts)
                    sql += statements(accountsGroup);
                if (settings)
                    sql += statements(settingsGroup);
                QStringList objects = objectsMadeBy(sql);
                objects.sort();
                out.append(objects);
            }
        }
        return out;
    }();
    return schemas;
}

WorkspaceKind inspectInTransaction(WorkspaceDatabase &db);

qint64 pragma(WorkspaceDatabase &db, const char *sql)
{
    SqlStatement s(db, sql);
    return s.step() ? s.int64(0) : 0;
}

} // namespace

WorkspaceKind inspect(WorkspaceDatabase &db)
{
    // Read as one snapshot: another process may be setting the workspace up meanwhile, and the
    // header read before its commit and the schema after it would describe no database at all.
    if (!sqlite3_get_autocommit(db.handle()))
        return inspectInTransaction(db);
    db.exec("BEGIN");
    try {
        const WorkspaceKind kind = inspectInTransaction(db);
        db.exec("COMMIT");
        return kind;
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

namespace {

WorkspaceKind inspectInTransaction(WorkspaceDatabase &db)
{
    const qint64 applicationId = pragma(db, "PRAGMA application_id");
    const qint64 version = pragma(db, "PRAGMA user_version");
    if (applicationId == ApplicationId) {
        if (version > Version)
            return WorkspaceKind::Newer;
        return version == Version ? WorkspaceKind::Current : WorkspaceKind::Older;
    }
    if (applicationId != 0)
        return WorkspaceKind::Foreign;
    const QStringList objects = objectsOf(db.handle());
    if (objects.isEmpty())
        return version == 0 ? WorkspaceKind::Empty : WorkspaceKind::Foreign;
    // Workspaces of that time all had version 1.
    if (version == 1 && unstampedSchemas().contains(objects))
        return WorkspaceKind::Unstamped;
    return WorkspaceKind::Foreign;
}

} // namespace

namespace {

// A documents table of a workspace before version 4, whose rows lie in the order written.
bool hasDocumentsInWriteOrder(WorkspaceDatabase &db)
{
    SqlStatement s(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'documents'");
    return s.step() && !s.text(0).contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
}

} // namespace

void create(WorkspaceDatabase &db)
{
    if (hasDocumentsInWriteOrder(db)) {
        // Dropping the old table takes its indexes and the change log's triggers along; the
        // statements below make them again on the new one. The copy itself is not logged.
        db.exec(clusteredDocumentsTable("documents_by_collection").constData());
        db.exec("INSERT INTO documents_by_collection"
                " (collection, id, fields, created_kind, created_number, created_text)"
                " SELECT collection, id, fields, created_kind, created_number, created_text FROM documents");
        db.exec("DROP TABLE documents");
        db.exec("ALTER TABLE documents_by_collection RENAME TO documents");
    }
    // Every statement is "IF NOT EXISTS": the same steps make a new workspace and bring an older
    // or unstamped one up to this version, leaving its documents as they are.
    // The indexes of version 3 take in the documents an older workspace already holds.
    db.exec(clusteredDocumentsTable("documents").constData());
    for (const QStringList &group : {statements(documentsGroup), statements(accountsGroup), statements(settingsGroup),
                                     statements(changesGroup), entry_indexes::schemaStatements()})
        for (const QString &sql : group)
            db.exec(sql.toUtf8().constData());
    static_assert(Version == 4, "migrate older versions here");
    db.exec(QByteArray("PRAGMA user_version = " + QByteArray::number(Version)).constData());
    db.exec(QByteArray("PRAGMA application_id = " + QByteArray::number(ApplicationId)).constData());
}

} // namespace orbel::workspace_schema
