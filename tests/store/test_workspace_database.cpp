#include "backend/files/local_files.h"
#include "backend/store/field_blob.h"
#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "model/paths.h"
#include "store_checks.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

using namespace orbel;
using orbel::test::await;
using orbel::test::idsOf;
using orbel::test::sortedIds;
using orbel::test::storeFailure;
using Code = StoreError::Code;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray noise(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

// A closed workspace database holding enough documents to fill several pages.
void fillWorkspace(const QString &dir)
{
    auto store = LocalStore::open(dir);
    for (int i = 0; i < 300; ++i)
        await(store->add(paths::tasks("u1", "p1"), Fields{{"taskTitle", QStringLiteral("task %1").arg(i)},
                                                          {"taskDescription", QString(200, QLatin1Char('d'))}}));
}

QString nativeFile(const orbel::test::TempWorkspace &ws)
{
    return QDir::toNativeSeparators(ws.file(WorkspaceDatabase::fileName()));
}

// Runs SQL on the file through SQLite alone, as another program or an earlier Orbel would.
bool runSql(const QString &file, const QStringList &statements)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK;
    for (const QString &sql : statements) {
        if (ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db));
            ok = false;
        }
    }
    sqlite3_close(db);
    return ok;
}

// A workspace as Orbel made it before workspaces carried an application id, statement by
// statement: the database with its schema, then the tables of the local accounts.
QStringList unstampedWorkspaceSql(bool withAccounts)
{
    QStringList sql = {
        "PRAGMA journal_mode=WAL",
        "BEGIN IMMEDIATE",
        "CREATE TABLE IF NOT EXISTS documents ( collection TEXT NOT NULL, id TEXT NOT NULL, fields BLOB NOT NULL,"
        " created_kind INTEGER, created_number INTEGER, created_text BLOB, UNIQUE (collection, id))",
        "CREATE INDEX IF NOT EXISTS documents_by_created ON documents"
        " (collection, created_kind, created_number, created_text, id) WHERE created_kind IS NOT NULL",
        "PRAGMA user_version = 1",
        "COMMIT",
    };
    if (withAccounts) {
        sql += {"CREATE TABLE IF NOT EXISTS accounts ( uid TEXT PRIMARY KEY NOT NULL, email TEXT NOT NULL UNIQUE,"
                " password_hash TEXT NOT NULL, created_at INTEGER NOT NULL)",
                "CREATE TABLE IF NOT EXISTS settings ( key TEXT PRIMARY KEY NOT NULL, value TEXT)",
                "INSERT INTO accounts VALUES ('u1', 'ann@example.com', 'hash', 1)"};
    }
    return sql;
}

qint64 pragmaValue(WorkspaceDatabase &db, const char *sql)
{
    SqlStatement s(db, sql);
    return s.step() ? s.int64(0) : -1;
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(path.toUtf8().constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// Sets the process umask for one scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

class TestWorkspaceDatabase : public QObject {
    Q_OBJECT
private slots:
    void createsTheFolderAndTheSchema()
    {
        orbel::test::TempWorkspace ws;
        const QString dir = ws.file("nested/workspace");
        auto db = WorkspaceDatabase::open(dir);
        QVERIFY(QFile::exists(dir + "/orbel.sqlite"));
        SqlStatement mode(*db, "PRAGMA journal_mode");
        QVERIFY(mode.step());
        QCOMPARE(mode.text(0), QStringLiteral("wal"));
        SqlStatement version(*db, "PRAGMA user_version");
        QVERIFY(version.step());
        QCOMPARE(version.int64(0), qint64(WorkspaceDatabase::SchemaVersion));
        SqlStatement tables(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'documents'");
        QVERIFY(tables.step());
        QCOMPARE(tables.int64(0), qint64(1));
    }

    void reopeningKeepsTheSchemaAndOtherTables()
    {
        orbel::test::TempWorkspace ws;
        {
            auto db = WorkspaceDatabase::open(ws.path());
            // A workspace that carries Orbel's id opens whatever tables have been added to it.
            db->exec("CREATE TABLE extra (uid TEXT PRIMARY KEY)");
            SqlStatement s(*db, "INSERT INTO extra VALUES (?1)");
            s.bind(1, QStringLiteral("u1"));
            s.step();
        }
        auto db = WorkspaceDatabase::open(ws.path());
        SqlStatement s(*db, "SELECT uid FROM extra");
        QVERIFY(s.step());
        QCOMPARE(s.text(0), QStringLiteral("u1"));
    }

    void refusesFilesThatAreNotSoundDatabases_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("text file") << "text";
        QTest::newRow("damaged pages") << "damaged";
        QTest::newRow("cut short") << "truncated";
    }
    void refusesFilesThatAreNotSoundDatabases()
    {
        QFETCH(QString, kind);
        orbel::test::TempWorkspace ws;
        const QString file = ws.file(WorkspaceDatabase::fileName());
        if (kind == "random") {
            QVERIFY(writeAll(file, noise(16384)));
        } else if (kind == "text") {
            QVERIFY(writeAll(file, QByteArray("Meeting notes, not a database.\n").repeated(200)));
        } else {
            fillWorkspace(ws.path());
            QByteArray bytes = readAll(file);
            QVERIFY(bytes.size() > 8 * 4096);
            if (kind == "damaged")
                bytes.replace(4096, 2 * 4096, noise(2 * 4096));
            else
                bytes.truncate(bytes.size() / 2);
            QVERIFY(writeAll(file, bytes));
        }
        const QByteArray before = readAll(file);
        const QStringList filesBefore = QDir(ws.path()).entryList(QDir::Files);

        const auto error = storeFailure([&] { WorkspaceDatabase::open(ws.path()); });
        QVERIFY(error);
        QVERIFY2(error->message().contains(nativeFile(ws)), qPrintable(error->message()));
        // Nothing was repaired, replaced or added.
        QCOMPARE(readAll(file), before);
        QCOMPARE(QDir(ws.path()).entryList(QDir::Files), filesBefore);
    }

    void refusesADatabaseOfANewerVersion()
    {
        orbel::test::TempWorkspace ws;
        WorkspaceDatabase::open(ws.path())->exec("PRAGMA user_version = 99");
        const QString file = ws.file(WorkspaceDatabase::fileName());
        const QByteArray before = readAll(file);
        const auto error = storeFailure([&] { WorkspaceDatabase::open(ws.path()); });
        QVERIFY(error);
        QVERIFY2(error->message().contains("newer version"), qPrintable(error->message()));
        QVERIFY(error->message().contains(nativeFile(ws)));
        QCOMPARE(readAll(file), before);
    }

    void refusesOtherProgramsDatabasesUntouched_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("message");
        const QString foreign = "not an Orbel workspace";
        QTest::newRow("a documents table of its own")
            << QStringList{"CREATE TABLE documents (path TEXT PRIMARY KEY, body TEXT)",
                           "INSERT INTO documents VALUES ('a', 'b')"}
            << foreign;
        QTest::newRow("version 1 and an accounts table of its own")
            << QStringList{"CREATE TABLE accounts (name TEXT, balance INTEGER)", "INSERT INTO accounts VALUES ('x', 1)",
                           "PRAGMA user_version = 1"}
            << foreign;
        QTest::newRow("unrelated tables") << QStringList{"CREATE TABLE photos (id INTEGER PRIMARY KEY, name TEXT)",
                                                         "INSERT INTO photos VALUES (1, 'a')"}
                                          << foreign;
        QTest::newRow("a write-ahead log of its own")
            << QStringList{"PRAGMA journal_mode=WAL", "CREATE TABLE photos (id INTEGER PRIMARY KEY)",
                           "INSERT INTO photos VALUES (1)"}
            << foreign;
        QTest::newRow("another program's application id")
            << QStringList{"PRAGMA application_id = 1234", "PRAGMA user_version = 1"} << foreign;
        QTest::newRow("no tables, a version of its own") << QStringList{"PRAGMA user_version = 7"} << foreign;
        QTest::newRow("Orbel's tables and more")
            << (unstampedWorkspaceSql(true) << "CREATE TABLE photos (id INTEGER PRIMARY KEY)") << foreign;
        QTest::newRow("Orbel's tables at another version")
            << (unstampedWorkspaceSql(false) << "PRAGMA user_version = 2") << foreign;
        QTest::newRow("a newer Orbel")
            << QStringList{QStringLiteral("PRAGMA application_id = %1").arg(workspace_schema::ApplicationId),
                           QStringLiteral("PRAGMA user_version = %1").arg(workspace_schema::Version + 1),
                           "CREATE TABLE documents (x)"}
            << "newer version";
    }
    void refusesOtherProgramsDatabasesUntouched()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, message);
        orbel::test::TempWorkspace ws;
        const QString file = ws.file(WorkspaceDatabase::fileName());
        QVERIFY(runSql(file, sql));
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther));
        const QByteArray before = readAll(file);
        const QStringList filesBefore = QDir(ws.path()).entryList(QDir::Files);
        const mode_t modeBefore = modeOf(file);

        const auto error = storeFailure([&] { LocalStore::open(ws.path()); });
        QVERIFY(error);
        QVERIFY2(error->message().contains(message), qPrintable(error->message()));
        QVERIFY(error->message().contains(nativeFile(ws)));
        // Not one byte, file or right was changed.
        QCOMPARE(readAll(file), before);
        QCOMPARE(QDir(ws.path()).entryList(QDir::Files), filesBefore);
        QCOMPARE(modeOf(file), modeBefore);
    }

    // A workspace of the first stamped version has no change log: opening it adds the log and
    // leaves its documents and accounts as they were; from then on every write is logged.
    void bringsAFirstVersionWorkspaceUpToDate()
    {
        orbel::test::TempWorkspace ws;
        const QString file = ws.file(WorkspaceDatabase::fileName());
        QStringList sql = unstampedWorkspaceSql(true);
        sql << "INSERT INTO documents (collection, id, fields) VALUES ('users', 'u1', x'01')"
            << QStringLiteral("PRAGMA application_id = %1").arg(workspace_schema::ApplicationId);
        QVERIFY(runSql(file, sql));

        auto db = WorkspaceDatabase::open(ws.path());
        QCOMPARE(pragmaValue(*db, "PRAGMA user_version"), qint64(workspace_schema::Version));
        {
            SqlStatement kept(*db, "SELECT collection, id, hex(fields) FROM documents");
            QVERIFY(kept.step());
            QCOMPARE(kept.text(0) + "/" + kept.text(1) + "=" + kept.text(2), QStringLiteral("users/u1=01"));
            QVERIFY(!kept.step());
            SqlStatement accounts(*db, "SELECT email FROM accounts");
            QVERIFY(accounts.step());
            QCOMPARE(accounts.text(0), QStringLiteral("ann@example.com"));
        }
        db->exec("UPDATE documents SET fields = x'02' WHERE id = 'u1'");
        db->exec("DELETE FROM documents WHERE id = 'u1'");
        SqlStatement log(*db, "SELECT collection || '/' || id FROM changes ORDER BY seq");
        QStringList logged;
        while (log.step())
            logged.append(log.text(0));
        QCOMPARE(logged, (QStringList{"users/u1", "users/u1"}));
    }

    // A workspace of the second version has no indexes of entries: opening it indexes the tasks
    // and links it already holds, whoever wrote them, and the queries for them find them there.
    void bringsASecondVersionWorkspaceUpToDate()
    {
        orbel::test::TempWorkspace ws;
        const QString tasks = paths::tasks("u1", "p1");
        {
            auto store = LocalStore::open(ws.path());
            await(store->set(tasks + "/t1", Fields{{"taskTitle", "Lens"}, {"taskDescription", "polish"}}));
        }
        {
            auto db = WorkspaceDatabase::open(ws.path());
            db->exec("DROP INDEX documents_by_task");
            db->exec("DROP INDEX documents_by_path");
            db->exec("PRAGMA user_version = 2");
        }
        // Written as SQLite alone could write it then, with no function to build indexes on.
        const QByteArray lens = encodeFields(Fields{{"taskTitle", "Lens"}, {"taskDescription", "polish"}});
        const QByteArray link = encodeFields(Fields{{"path", "https://a.example/x"}});
        QVERIFY(runSql(ws.file(WorkspaceDatabase::fileName()),
                       {QStringLiteral("INSERT INTO documents (collection, id, fields) VALUES ('%1', 't2', x'%2')")
                            .arg(tasks, QString::fromLatin1(lens.toHex())),
                        QStringLiteral("INSERT INTO documents (collection, id, fields) VALUES ('%1', 'a1', x'%2')")
                            .arg(paths::assets("u1", "p1"), QString::fromLatin1(link.toHex()))}));

        auto store = LocalStore::open(ws.path());
        auto db = WorkspaceDatabase::open(ws.path());
        QCOMPARE(pragmaValue(*db, "PRAGMA user_version"), qint64(workspace_schema::Version));
        QCOMPARE(pragmaValue(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN"
                                  " ('documents_by_task', 'documents_by_path')"),
                 qint64(2));
        QCOMPARE(pragmaValue(*db, "SELECT count(*) FROM documents INDEXED BY documents_by_task"
                                  " WHERE orbel_string_field(fields, 'taskTitle') = 'Lens'"),
                 qint64(2));
        QCOMPARE(sortedIds(await(store->query(
                     Query::where(tasks, "taskDescription", QString("polish"), "taskTitle", QString("Lens"))))),
                 (QStringList{"t1", "t2"}));
        QCOMPARE(
            idsOf(await(store->query(Query::where(paths::assets("u1", "p1"), "path", QString("https://a.example/x"))))),
            QStringList{"a1"});
    }

    // A workspace before the fourth version keeps its documents in the order written: opening it
    // lays them out by collection and id, with nothing lost, the ordered reads and the change log
    // working as before, and the log's rows kept, so that the watches of other windows carry on.
    void laysAnOlderWorkspaceOutByCollection()
    {
        orbel::test::TempWorkspace ws;
        const QString file = ws.file(WorkspaceDatabase::fileName());
        const QString comments = paths::comments("u1", "p1");
        QStringList sql = unstampedWorkspaceSql(true);
        sql << "CREATE TABLE IF NOT EXISTS changes ( seq INTEGER PRIMARY KEY AUTOINCREMENT,"
               " collection TEXT NOT NULL, id TEXT NOT NULL)"
            << "CREATE TRIGGER IF NOT EXISTS documents_inserted AFTER INSERT ON documents BEGIN"
               " INSERT INTO changes (collection, id) VALUES (new.collection, new.id); END"
            << "CREATE TRIGGER IF NOT EXISTS documents_updated AFTER UPDATE ON documents BEGIN"
               " INSERT INTO changes (collection, id) VALUES (new.collection, new.id); END"
            << "CREATE TRIGGER IF NOT EXISTS documents_deleted AFTER DELETE ON documents BEGIN"
               " INSERT INTO changes (collection, id) VALUES (old.collection, old.id); END"
            << "CREATE TRIGGER IF NOT EXISTS changes_trimmed AFTER INSERT ON changes BEGIN"
               " DELETE FROM changes WHERE seq <= new.seq - 20000; END"
            << "PRAGMA user_version = 2"
            << QStringLiteral("PRAGMA application_id = %1").arg(workspace_schema::ApplicationId);
        // Written out of id order, with "created" of several kinds in its sort columns.
        const QStringList rows = {"'b', x'0100', 3, NULL, x'31'", "'c', x'0100', 2, 20, NULL",
                                  "'a', x'0100', 2, 10, NULL", "'d', x'0100', NULL, NULL, NULL"};
        for (const QString &row : rows)
            sql << QStringLiteral("INSERT INTO documents (collection, id, fields, created_kind, created_number,"
                                  " created_text) VALUES ('%1', %2)")
                       .arg(comments, row);
        QVERIFY(runSql(file, sql));

        {
            auto store = LocalStore::open(ws.path());
            QList<QString> ids;
            for (const Document &d : await(store->list(comments)))
                ids.append(d.id());
            QCOMPARE(ids, (QList<QString>{"a", "b", "c", "d"}));
            ids.clear();
            for (const Document &d : await(store->query(Query::orderedByCreated(comments, CreatedOrder::Ascending))))
                ids.append(d.id());
            QCOMPARE(ids, (QList<QString>{"a", "c", "b"}));
            await(store->update(paths::join(comments, "d"), Fields{{"comment", "kept"}}));
            await(store->remove(paths::join(comments, "a")));
        }
        auto db = WorkspaceDatabase::open(ws.path());
        QCOMPARE(pragmaValue(*db, "PRAGMA user_version"), qint64(workspace_schema::Version));
        QCOMPARE(pragmaValue(*db, "SELECT count(*) FROM accounts"), qint64(1));
        // Laid out by its key: there is no row number to read any more.
        sqlite3_stmt *byRow = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db->handle(), "SELECT rowid FROM documents", -1, &byRow, nullptr), SQLITE_ERROR);
        sqlite3_finalize(byRow);
        SqlStatement log(*db, "SELECT seq, id FROM changes ORDER BY seq");
        QStringList logged;
        while (log.step())
            logged.append(QString::number(log.int64(0)) + ' ' + log.text(1));
        QCOMPARE(logged, (QStringList{"1 b", "2 c", "3 a", "4 d", "5 d", "6 a"}));
    }

    void opensWorkspacesMadeBeforeTheApplicationId_data()
    {
        QTest::addColumn<bool>("withAccounts");
        QTest::newRow("documents only") << false;
        QTest::newRow("documents and accounts") << true;
    }
    void opensWorkspacesMadeBeforeTheApplicationId()
    {
        QFETCH(bool, withAccounts);
        orbel::test::TempWorkspace ws;
        const QString file = ws.file(WorkspaceDatabase::fileName());
        QVERIFY(runSql(file, unstampedWorkspaceSql(withAccounts)
                                 << "INSERT INTO documents (collection, id, fields) VALUES ('users', 'u1', x'0100')"));
        {
            auto store = LocalStore::open(ws.path());
            QCOMPARE(await(store->get("users/u1")).fields, Fields{});
            await(store->set("users/u2", Fields{{"name", "Bo"}}));
        }
        auto db = WorkspaceDatabase::open(ws.path());
        // Stamped as Orbel's from now on, with nothing lost.
        QCOMPARE(pragmaValue(*db, "PRAGMA application_id"), qint64(workspace_schema::ApplicationId));
        QCOMPARE(pragmaValue(*db, "PRAGMA user_version"), qint64(WorkspaceDatabase::SchemaVersion));
        QCOMPARE(pragmaValue(*db, "SELECT count(*) FROM documents"), qint64(2));
        QCOMPARE(pragmaValue(*db, "SELECT count(*) FROM accounts"), qint64(withAccounts ? 1 : 0));
    }

    void emptyOrMissingFilesBecomeNewWorkspaces_data()
    {
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("missing file") << false;
        QTest::newRow("empty file") << true;
    }
    void emptyOrMissingFilesBecomeNewWorkspaces()
    {
        QFETCH(bool, emptyFile);
        orbel::test::TempWorkspace ws;
        if (emptyFile)
            QVERIFY(writeAll(ws.file(WorkspaceDatabase::fileName()), QByteArray()));
        auto db = WorkspaceDatabase::open(ws.path());
        QCOMPARE(pragmaValue(*db, "PRAGMA application_id"), qint64(workspace_schema::ApplicationId));
        QCOMPARE(
            pragmaValue(*db, "SELECT count(*) FROM sqlite_master WHERE name IN ('documents', 'accounts', 'settings')"),
            qint64(3));
    }

    void workspaceIsForItsOwnerOnly_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("usual umask") << 022;
        QTest::newRow("no umask") << 0;
        QTest::newRow("umask taking the owner's rights") << 0277;
    }
    void workspaceIsForItsOwnerOnly()
    {
        QFETCH(int, mask);
        orbel::test::TempWorkspace ws;
        const QString dir = ws.file("workspace");
        const QString file = dir + "/orbel.sqlite";
        // Each upload has a folder of its own under files/.
        const QString folder = "f0123456789abcdefghi";
        auto expectPrivate = [&] {
            QCOMPARE(modeOf(dir), mode_t(0700));
            for (const QString &name : {dir + "/files", dir + "/files/" + folder})
                QCOMPARE(modeOf(name), mode_t(0700));
            for (const QString &name : {file, file + "-wal", file + "-shm", dir + "/files/" + folder + "/plan.txt"})
                QCOMPARE(modeOf(name), mode_t(0600));
        };
        QVERIFY(writeAll(ws.file("plan.txt"), "plan"));
        {
            ScopedUmask umask(mode_t(mask & 0777));
            auto store = LocalStore::open(dir);
            await(store->set("users/u1", Fields{{"name", "Ada"}}));
            LocalFiles files(dir);
            await(files.upload("files/" + folder + "/plan.txt", ws.file("plan.txt"), {}));
            // The log files exist while the workspace is open.
            expectPrivate();
        }

        // A workspace made open to everybody is tightened and keeps working.
        {
            auto db = WorkspaceDatabase::open(dir);
            for (const QString &name : {dir, dir + "/files", dir + "/files/" + folder})
                QVERIFY(QFile::setPermissions(name, QFile::permissions(name) | QFile::ReadOther | QFile::ExeOther
                                                        | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup));
            for (const QString &name : {file, file + "-wal", file + "-shm", dir + "/files/" + folder + "/plan.txt"})
                QVERIFY(QFile::setPermissions(name, QFile::permissions(name) | QFile::ReadOther | QFile::ReadGroup
                                                        | QFile::WriteGroup));
            auto store = LocalStore::open(dir);
            LocalFiles files(dir);
            expectPrivate();
            QCOMPARE(await(store->get("users/u1")).fields, (Fields{{"name", "Ada"}}));
        }
    }

    void refusesAWorkspaceThatCannotBeMade()
    {
        orbel::test::TempWorkspace ws;
        QVERIFY(writeAll(ws.file("plain-file"), "x"));
        const auto error = storeFailure([&] { WorkspaceDatabase::open(ws.file("plain-file/workspace")); });
        QVERIFY(error);
        QVERIFY2(error->message().contains(QDir::toNativeSeparators(ws.file("plain-file/workspace"))),
                 qPrintable(error->message()));
        QCOMPARE(readAll(ws.file("plain-file")), QByteArray("x"));
    }

    void refusesAWorkspaceThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("lockFolder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void refusesAWorkspaceThatCannotBeWritten()
    {
        QFETCH(bool, lockFolder);
        if (geteuid() == 0)
            QSKIP("file permissions do not stop the superuser from writing");
        orbel::test::TempWorkspace ws;
        fillWorkspace(ws.path());
        const QString file = ws.file(WorkspaceDatabase::fileName());
        const QString locked = lockFolder ? ws.path() : file;
        const auto writable = QFile::permissions(locked);
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray before = readAll(file);
        const auto error = storeFailure([&] { WorkspaceDatabase::open(ws.path()); });
        QFile::setPermissions(locked, writable);
        QVERIFY(error);
        QVERIFY2(error->message().contains(nativeFile(ws)), qPrintable(error->message()));
        QCOMPARE(readAll(file), before);
    }

    void statementBindsAndReadsEveryKind()
    {
        orbel::test::TempWorkspace ws;
        auto db = WorkspaceDatabase::open(ws.path());
        db->exec("CREATE TABLE t (s TEXT, i INTEGER, b BLOB, n TEXT)");
        const QString text = QStringLiteral("t\u00e2che ") + QString::fromUcs4(U"\U0001D11E") + QChar(0) + "end";
        const QByteArray blob("\x00\x01\xff\x00", 4);
        const qint64 min = std::numeric_limits<qint64>::min();
        {
            SqlStatement insert(*db, "INSERT INTO t VALUES (?1, ?2, ?3, ?4)");
            insert.bind(1, text).bind(2, min).bindBlob(3, blob).bindNull(4);
            QVERIFY(!insert.step());
            insert.reset();
            insert.bind(2, qint64(7)).bindBlob(3, QByteArray());
            QVERIFY(!insert.step());
        }
        SqlStatement select(*db, "SELECT s, i, b, n, typeof(b) FROM t ORDER BY i");
        QVERIFY(select.step());
        QCOMPARE(select.text(0), text);
        QCOMPARE(select.int64(1), min);
        QCOMPARE(select.blob(2).toByteArray(), blob);
        QVERIFY(select.isNull(3));
        QVERIFY(select.step());
        // The other parameters kept their values across reset.
        QCOMPARE(select.text(0), text);
        QCOMPARE(select.int64(1), qint64(7));
        QCOMPARE(select.text(4), QStringLiteral("blob"));
        QVERIFY(!select.step());
    }

    // Reading a collection far larger than the cache leaves the connection holding no more than
    // its small page cache: the pages read once are not kept for the program's lifetime.
    void readingALargeCollectionKeepsTheCacheSmall()
    {
        orbel::test::TempWorkspace ws;
        auto db = WorkspaceDatabase::open(ws.path());
        db->exec("CREATE TABLE t (i INTEGER PRIMARY KEY, b BLOB)");
        {
            SqlStatement insert(*db, "INSERT INTO t VALUES (?1, ?2)");
            for (int i = 0; i < 2000; ++i) {
                insert.bind(1, qint64(i)).bindBlob(2, noise(1000));
                QVERIFY(!insert.step());
                insert.reset();
            }
        }
        SqlStatement select(*db, "SELECT b FROM t");
        int rows = 0;
        while (select.step())
            ++rows;
        QCOMPARE(rows, 2000);
        int used = 0, highest = 0;
        QCOMPARE(sqlite3_db_status(db->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0), SQLITE_OK);
        // About 2 MB of rows were read; the cache holds at most a quarter of a megabyte of them.
        QVERIFY2(used <= 300 * 1024, qPrintable(QString::number(used)));
    }

    void badSqlNamesTheFile()
    {
        orbel::test::TempWorkspace ws;
        auto db = WorkspaceDatabase::open(ws.path());
        const auto error = storeFailure([&] { SqlStatement s(*db, "SELECT * FROM no_such_table"); });
        QVERIFY(error);
        QVERIFY2(error->message().contains("no_such_table"), qPrintable(error->message()));
        QVERIFY(error->message().contains(nativeFile(ws)));
    }

    void transactionRollsBackUnlessCommitted()
    {
        orbel::test::TempWorkspace ws;
        auto db = WorkspaceDatabase::open(ws.path());
        db->exec("CREATE TABLE t (v INTEGER)");
        auto insert = [&](qint64 v) {
            SqlStatement s(*db, "INSERT INTO t VALUES (?1)");
            s.bind(1, v).step();
        };
        {
            SqlTransaction t(*db);
            insert(1);
            t.commit();
        }
        {
            SqlTransaction t(*db);
            insert(2);
        }
        const auto error = storeFailure([&] {
            SqlTransaction t(*db);
            insert(3);
            SqlStatement bad(*db, "INSERT INTO missing VALUES (1)");
            t.commit();
        });
        QVERIFY(error);
        SqlStatement s(*db, "SELECT group_concat(v) FROM t");
        QVERIFY(s.step());
        QCOMPARE(s.text(0), QStringLiteral("1"));
        // The connection is usable again: no transaction was left open.
        SqlTransaction again(*db);
        insert(4);
        again.commit();
    }

    void aLockedDatabaseGivesABusyError()
    {
        orbel::test::TempWorkspace ws;
        auto db = WorkspaceDatabase::open(ws.path());
        // A short wait keeps the test quick; the failure is the same after the full timeout.
        db->setBusyTimeout(50);
        LocalStore store(*db);
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(ws.file(WorkspaceDatabase::fileName()).toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const auto error = storeFailure([&] { await(store.set("users/u1", Fields{{"name", "Ada"}})); });
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(error);
        QCOMPARE(error->code(), Code::Unavailable);
        QVERIFY2(error->message().contains("busy"), qPrintable(error->message()));
        await(store.set("users/u1", Fields{{"name", "Ada"}}));
        QCOMPARE(await(store.get("users/u1")).fields, (Fields{{"name", "Ada"}}));
    }
};

QTEST_GUILESS_MAIN(TestWorkspaceDatabase)
#include "test_workspace_database.moc"
