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
#include <unistd.h>

#include <limits>

using namespace orbel;
using orbel::test::await;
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
            // Other local services keep their own tables in the same file.
            db->exec("CREATE TABLE accounts (uid TEXT PRIMARY KEY)");
            SqlStatement s(*db, "INSERT INTO accounts VALUES (?1)");
            s.bind(1, QStringLiteral("u1"));
            s.step();
        }
        auto db = WorkspaceDatabase::open(ws.path());
        SqlStatement s(*db, "SELECT uid FROM accounts");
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
