#include "backend/store/workspace_database.h"

#include "backend/files/private_files.h"
#include "backend/store/entry_indexes.h"
#include "backend/store/workspace_schema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

namespace orbel {

namespace {

using Code = StoreError::Code;

QString sqliteText(sqlite3 *db, int rc)
{
    // The connection's message carries detail (the failing table or file); the code's text is
    // what is left when there is no connection.
    const char *text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QString::fromUtf8(text ? text : sqlite3_errstr(rc));
}

StoreError sqliteError(sqlite3 *db, int rc, const QString &file)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Code::Unavailable,
                QStringLiteral("The workspace database %1 is busy: another Orbel window is using it. "
                               "Please try again.")
                    .arg(file)};
    case SQLITE_READONLY:
        return {Code::PermissionDenied, QStringLiteral("The workspace database %1 is read-only.").arg(file)};
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {Code::PermissionDenied, QStringLiteral("Orbel may not use the workspace database %1.").arg(file)};
    case SQLITE_CANTOPEN:
        return {Code::Unavailable,
                QStringLiteral("The workspace database %1 cannot be opened (%2).").arg(file, sqliteText(db, rc))};
    case SQLITE_NOTADB:
        return {Code::Internal, QStringLiteral("%1 is not an Orbel workspace database.").arg(file)};
    case SQLITE_CORRUPT:
        return {Code::Internal, QStringLiteral("The workspace database %1 is damaged.").arg(file)};
    case SQLITE_FULL:
        return {Code::Internal, QStringLiteral("The disk that holds the workspace database %1 is full.").arg(file)};
    case SQLITE_IOERR:
        return {Code::Internal, QStringLiteral("The workspace database %1 could not be read or written (%2).")
                                    .arg(file, sqliteText(db, rc))};
    case SQLITE_NOMEM:
        return {Code::Internal, QStringLiteral("Out of memory while using the workspace database %1.").arg(file)};
    default:
        return {Code::Internal, QStringLiteral("The workspace database %1 failed: %2.").arg(file, sqliteText(db, rc))};
    }
}

} // namespace

std::shared_ptr<WorkspaceDatabase> WorkspaceDatabase::open(const QString &workspaceDir)
{
    const QString filePath = QDir(workspaceDir).filePath(fileName());
    const QString shown = QDir::toNativeSeparators(filePath);
    if (!makePrivateFolder(workspaceDir))
        throw StoreError(
            Code::PermissionDenied,
            QStringLiteral("The workspace folder %1 cannot be created.").arg(QDir::toNativeSeparators(workspaceDir)));
    const QFileInfo info(filePath);
    if (info.exists() && !info.isFile())
        throw StoreError(Code::InvalidArgument, QStringLiteral("%1 is not a file.").arg(shown));
    // Made here rather than by SQLite, which would give it the umask's rights.
    if (!info.exists() && !makePrivateFile(filePath))
        throw StoreError(Code::PermissionDenied,
                         QStringLiteral("The workspace database %1 cannot be created.").arg(shown));

    auto self = connect(filePath, 0);
    // SQLite falls back to read-only when the file cannot be written; a workspace must be writable.
    if (sqlite3_db_readonly(self->m_db, "main") == 1)
        self->fail(SQLITE_READONLY);
    // Nothing is written before the file has shown itself to be a sound database and a workspace.
    self->checkReadable();
    self->setUp();
    return self;
}

std::shared_ptr<WorkspaceDatabase> WorkspaceDatabase::newConnection() const
{
    auto other = connect(m_localPath, 0);
    other->setBusyTimeout(m_busyTimeoutMs);
    return other;
}

std::shared_ptr<WorkspaceDatabase> WorkspaceDatabase::connect(const QString &localPath, int flags)
{
    sqlite3 *db = nullptr;
    const int rc =
        sqlite3_open_v2(localPath.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | flags, nullptr);
    if (rc != SQLITE_OK) {
        const StoreError e = sqliteError(db, rc, QDir::toNativeSeparators(localPath));
        sqlite3_close(db);
        throw e;
    }
    // From here the destructor closes the connection on every failure.
    std::shared_ptr<WorkspaceDatabase> self(new WorkspaceDatabase(db, localPath));
    sqlite3_busy_timeout(db, self->m_busyTimeoutMs);
    // The indexes of entries are built on it: without it no document can be written.
    if (const int added = entry_indexes::addFunction(db); added != SQLITE_OK)
        self->fail(added);
    // In WAL mode NORMAL keeps the file consistent on a crash; only a power loss can drop the
    // last commits. Neither setting writes to the file.
    self->exec("PRAGMA synchronous=NORMAL");
    self->exec("PRAGMA foreign_keys=ON");
    // A page cache of 256 KiB instead of SQLite's 2 MiB: the documents of a list are read once
    // and then held by the program, and the file's pages stay in the system's cache anyway, so a
    // large cache only kept a second copy of the last collection read for the program's lifetime.
    self->exec("PRAGMA cache_size=-256");
    return self;
}

WorkspaceDatabase::WorkspaceDatabase(sqlite3 *db, const QString &localPath)
    : m_db(db), m_localPath(localPath), m_filePath(QDir::toNativeSeparators(localPath))
{
}

WorkspaceDatabase::~WorkspaceDatabase()
{
    sqlite3_close_v2(m_db);
}

void WorkspaceDatabase::exec(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(rc);
}

qint64 WorkspaceDatabase::changes() const
{
    return sqlite3_changes64(m_db);
}

void WorkspaceDatabase::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    sqlite3_busy_timeout(m_db, ms);
}

StoreError WorkspaceDatabase::error(int rc) const
{
    return sqliteError(m_db, rc, m_filePath);
}

void WorkspaceDatabase::fail(int rc) const
{
    throw error(rc);
}

void WorkspaceDatabase::checkReadable()
{
    {
        // Reading the schema is where a file that is not a database shows itself.
        SqlStatement schema(*this, "SELECT count(*) FROM sqlite_master");
        schema.step();
    }
    SqlStatement check(*this, "PRAGMA quick_check");
    if (!check.step() || check.text(0) != QLatin1String("ok"))
        fail(SQLITE_CORRUPT);
}

void WorkspaceDatabase::refuseUnless(WorkspaceKind kind) const
{
    switch (kind) {
    case WorkspaceKind::Empty:
    case WorkspaceKind::Unstamped:
    case WorkspaceKind::Older:
    case WorkspaceKind::Current:
        return;
    case WorkspaceKind::Newer:
        throw StoreError(
            Code::Internal,
            QStringLiteral("The workspace database %1 was written by a newer version of Orbel.").arg(m_filePath));
    case WorkspaceKind::Foreign:
        break;
    }
    throw StoreError(Code::InvalidArgument,
                     QStringLiteral("%1 is not an Orbel workspace database: it holds another program's data and "
                                    "is left as it is. Choose another workspace folder.")
                         .arg(m_filePath));
}

void WorkspaceDatabase::setUp()
{
    WorkspaceKind kind = workspace_schema::inspect(*this);
    refuseUnless(kind);
    // From here the file is known to be a workspace, and may be changed.
    tightenFiles();
    useWriteAheadLog();
    if (kind != WorkspaceKind::Current) {
        SqlTransaction transaction(*this);
        // Another process may have set the workspace up while this one waited for the lock.
        kind = workspace_schema::inspect(*this);
        refuseUnless(kind);
        if (kind != WorkspaceKind::Current)
            workspace_schema::create(*this);
        transaction.commit();
    }
    // The log and shared-memory files appear with the first write.
    tightenFiles();
}

void WorkspaceDatabase::tightenFiles() const
{
    for (const char *suffix : {"", "-wal", "-shm"})
        tightenPermissions(m_localPath + QLatin1String(suffix));
}

void WorkspaceDatabase::useWriteAheadLog()
{
    // Switching the journal mode needs the file to itself for a moment and answers "busy" at once,
    // without the busy timeout, while another process reads it: as when several windows open one
    // new workspace together. It is tried again until the busy timeout has passed.
    QDeadlineTimer deadline(m_busyTimeoutMs);
    for (;;) {
        sqlite3_stmt *s = nullptr;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
        QByteArray mode;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW)
                mode = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        if (rc == SQLITE_ROW && mode == "wal")
            return;
        if (rc != SQLITE_ROW && (rc & 0xff) != SQLITE_BUSY)
            fail(rc);
        if (deadline.hasExpired()) {
            if (rc != SQLITE_ROW)
                fail(rc);
            throw StoreError(
                Code::Internal,
                QStringLiteral("The workspace database %1 cannot keep a write-ahead log.").arg(m_filePath));
        }
        QThread::msleep(1 + QRandomGenerator::global()->bounded(10));
    }
}

SqlStatement::SqlStatement(WorkspaceDatabase &db, const char *sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc);
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqlStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        m_db.fail(rc);
}

SqlStatement &SqlStatement::bind(int index, const QString &text)
{
    check(sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement &SqlStatement::bindUtf8(int index, QByteArrayView utf8)
{
    static const char empty = 0;
    check(sqlite3_bind_text64(m_stmt, index, utf8.isNull() ? &empty : utf8.data(), sqlite3_uint64(utf8.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqlStatement &SqlStatement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

SqlStatement &SqlStatement::bindBlob(int index, QByteArrayView bytes)
{
    // A zero-length blob stays a blob rather than becoming NULL.
    static const char empty = 0;
    check(sqlite3_bind_blob64(m_stmt, index, bytes.isEmpty() ? &empty : bytes.data(), sqlite3_uint64(bytes.size()),
                              SQLITE_TRANSIENT));
    return *this;
}

SqlStatement &SqlStatement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    m_db.fail(rc);
}

void SqlStatement::reset()
{
    sqlite3_reset(m_stmt);
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqlStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString SqlStatement::text(int column) const
{
    const QByteArrayView bytes = textBytes(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

QByteArrayView SqlStatement::textBytes(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return {data, sqlite3_column_bytes(m_stmt, column)};
}

QByteArrayView SqlStatement::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return {data, sqlite3_column_bytes(m_stmt, column)};
}

SqlTransaction::SqlTransaction(WorkspaceDatabase &db) : m_db(db)
{
    m_db.exec("BEGIN IMMEDIATE");
    m_open = true;
}

SqlTransaction::~SqlTransaction()
{
    // A failed statement may have rolled the transaction back already.
    if (m_open && !sqlite3_get_autocommit(m_db.handle()))
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::commit()
{
    m_db.exec("COMMIT");
    m_open = false;
}

} // namespace orbel
