#pragma once

#include "backend/store/store_error.h"
#include "backend/store/workspace_schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace orbel {

// The workspace file `orbel.sqlite`: one SQLite connection in WAL mode, used by one thread at a
// time. Several connections, in this process or in other Orbel processes, may use the same
// workspace at once; writers wait for each other up to the busy timeout.
class WorkspaceDatabase {
public:
    static constexpr int SchemaVersion = workspace_schema::Version;
    static constexpr int BusyTimeoutMs = 5000;

    // Opens or creates `<workspaceDir>/orbel.sqlite`, the folder for its owner only and the files
    // too. A missing or empty file becomes a new workspace. A file that cannot be read, is not a
    // database, is damaged, is read-only, is another program's database or is from a newer
    // version fails with a StoreError naming it and is left as it is.
    static std::shared_ptr<WorkspaceDatabase> open(const QString &workspaceDir);
    // Another connection to the same, already opened workspace, with the same busy timeout.
    std::shared_ptr<WorkspaceDatabase> newConnection() const;

    ~WorkspaceDatabase();
    WorkspaceDatabase(const WorkspaceDatabase &) = delete;
    WorkspaceDatabase &operator=(const WorkspaceDatabase &) = delete;

    static QString fileName() { return QStringLiteral("orbel.sqlite"); }
    const QString &filePath() const { return m_filePath; }
    sqlite3 *handle() const { return m_db; }

    // Runs fixed SQL text without parameters (schema statements, pragmas).
    void exec(const char *sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changes() const;
    // How long a statement waits for another connection's lock before it fails as busy.
    void setBusyTimeout(int ms);

    // The StoreError for a failed SQLite call with result code rc.
    StoreError error(int rc) const;
    [[noreturn]] void fail(int rc) const;

private:
    WorkspaceDatabase(sqlite3 *db, const QString &localPath);
    // A connection to the file at localPath with the per-connection settings; throws StoreError.
    static std::shared_ptr<WorkspaceDatabase> connect(const QString &localPath, int flags);
    void checkReadable();
    // Turns a recognised workspace into one of this version; refuses anything else unchanged.
    void setUp();
    void refuseUnless(WorkspaceKind kind) const;
    void useWriteAheadLog();
    void tightenFiles() const;

    sqlite3 *m_db = nullptr;
    QString m_localPath;
    QString m_filePath; // as shown in messages
    int m_busyTimeoutMs = BusyTimeoutMs;
};

// A prepared statement with bound parameters; finalized when it goes out of scope.
class SqlStatement {
public:
    SqlStatement(WorkspaceDatabase &db, const char *sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqlStatement &bind(int index, const QString &text);
    // Text given as its UTF-8 bytes, kept byte for byte.
    SqlStatement &bindUtf8(int index, QByteArrayView utf8);
    SqlStatement &bind(int index, qint64 value);
    SqlStatement &bindBlob(int index, QByteArrayView bytes);
    SqlStatement &bindNull(int index);

    // True while a row is ready, false once the statement is done; a failure throws.
    bool step();
    // Makes the statement ready to run again; the bound parameters stay.
    void reset();

    // Columns are numbered from 0. Views stay valid until the next step or reset.
    bool isNull(int column) const;
    qint64 int64(int column) const;
    QString text(int column) const;
    QByteArrayView textBytes(int column) const;
    QByteArrayView blob(int column) const;

private:
    void check(int rc) const;

    WorkspaceDatabase &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// BEGIN IMMEDIATE on construction, ROLLBACK on destruction unless committed. Taking the write lock
// at the start means a read-then-write never fails halfway because another process wrote first.
class SqlTransaction {
public:
    explicit SqlTransaction(WorkspaceDatabase &db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

    void commit();

private:
    WorkspaceDatabase &m_db;
    bool m_open = false;
};

} // namespace orbel
