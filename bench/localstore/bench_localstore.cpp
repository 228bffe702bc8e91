// Reads of one collection of 10,000 task documents through LocalStore, against the same reads on a
// plain table with one column per field, read on the calling thread. Prints the best time of each;
// then how late a 16 ms timer on the calling thread runs while a store call waits for another
// process that holds the write lock for 3 s; and, last,
// "RESULT localstore <LocalStore total / plain total>".

#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "model/paths.h"
#include "seeding/seeded_task.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

using namespace orbel;

using orbel::test::await;

namespace {

constexpr int documentCount = 10000;
constexpr int repetitions = 7;
constexpr int lockHoldMs = 3000;
constexpr int frameMs = 16;

// The tasks of the bench: the seeded tasks, some without a pilot or co-pilot.
Task taskNumber(int i)
{
    static const QStringList people = {"ada", "grace", "linus", "margaret", ""};
    return seeding::seededTask(i, people);
}

qint64 createdMicros(int i)
{
    // Scrambled, with some ties, so that the order is real work.
    return 1700000000000000LL + qint64((i * 7919) % 9973) * 1000000LL;
}

// One row of the plain table, read into Qt strings as a screen would need them.
struct PlainRow {
    QString id, path, taskTitle, phase, taskDescription, pilot, copilot, startDate, endDate, status;
    qint64 priorityLevel = 0;
    qint64 created = 0;
};

QString columnText(sqlite3_stmt *s, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(s, column));
}

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

QList<PlainRow> plainRead(sqlite3 *db, const char *sql, const QString &collection, const QList<QByteArray> &params)
{
    sqlite3_stmt *s = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
    const QByteArray c = collection.toUtf8();
    sqlite3_bind_text(s, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_text(s, i + 2, params[i].constData(), int(params[i].size()), SQLITE_TRANSIENT);
    const QString prefix = collection + QLatin1Char('/');
    QList<PlainRow> rows;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PlainRow r;
        r.id = columnText(s, 0);
        r.path = prefix + r.id;
        r.taskTitle = columnText(s, 1);
        r.phase = columnText(s, 2);
        r.taskDescription = columnText(s, 3);
        r.pilot = columnText(s, 4);
        r.copilot = columnText(s, 5);
        r.startDate = columnText(s, 6);
        r.endDate = columnText(s, 7);
        r.status = columnText(s, 8);
        r.priorityLevel = sqlite3_column_int64(s, 9);
        r.created = sqlite3_column_int64(s, 10);
        rows.append(std::move(r));
    }
    check(rc, db);
    sqlite3_finalize(s);
    return rows;
}

// Best wall time in milliseconds of `repetitions` runs; `rows` receives the row count of the last.
double best(const std::function<qsizetype()> &run, qsizetype &rows)
{
    double bestMs = std::numeric_limits<double>::max();
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = run();
        bestMs = std::min(bestMs, double(timer.nsecsElapsed()) / 1e6);
    }
    return bestMs;
}

// The second process: takes the write lock of the database file, says "locked", keeps it for
// holdMs and commits.
int holdLock(const QByteArray &file, int holdMs)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(file.constData(), &db), db);
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "UPDATE documents SET id = id WHERE rowid = 1", nullptr, nullptr, nullptr), db);
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(holdMs);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return 0;
}

// Runs a store write while another process holds the write lock, with a timer ticking every
// frameMs on this thread; prints how long the write waited and the longest gap between ticks.
bool printLockWait(LocalStore &store, const QString &dbFile)
{
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--hold-lock"), dbFile, QString::number(lockHoldMs)});
    if (!holder.waitForReadyRead(30000) || holder.readLine().trimmed() != "locked") {
        std::fprintf(stderr, "the lock holder did not start\n");
        return false;
    }
    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
    QElapsedTimer waited;
    waited.start();
    sinceTick.start();
    ticker.start(frameMs);
    const Fields profile{{QStringLiteral("name"), QStringLiteral("Ada")}};
    await([&]() -> QCoro::Task<bool> {
        co_await store.set(paths::user(QStringLiteral("u1")), profile);
        co_return true;
    }());
    const qint64 waitedMs = waited.elapsed();
    ticker.stop();
    holder.waitForFinished(30000);
    std::printf("lock held %d ms by another process: the store call waited %lld ms, "
                "longest gap between %d ms ticks %lld ms\n",
                lockHoldMs, waitedMs, frameMs, longestGapMs);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--hold-lock")
        return holdLock(QByteArray(argv[2]), std::atoi(argv[3]));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }

    try {
        auto db = WorkspaceDatabase::open(dir.path());
        LocalStore store(*db);
        const QString collection = paths::tasks(QStringLiteral("u1"), QStringLiteral("p1"));

        db->exec("CREATE TABLE plain_tasks (collection TEXT NOT NULL, id TEXT NOT NULL,"
                 " taskTitle TEXT, phase TEXT, taskDescription TEXT, pilot TEXT, copilot TEXT,"
                 " startDate TEXT, endDate TEXT, status TEXT, priorityLevel INTEGER, created INTEGER,"
                 " UNIQUE (collection, id))");
        db->exec("CREATE INDEX plain_by_created ON plain_tasks (collection, created, id)");
        QStringList ids;
        for (int i = 0; i < documentCount; ++i) {
            Fields fields = taskNumber(i).toJson();
            fields.insert(QStringLiteral("created"), Value::timestampMicros(createdMicros(i)));
            ids.append(await(store.add(collection, fields)));
        }
        {
            SqlTransaction fill(*db);
            SqlStatement plain(*db,
                               "INSERT INTO plain_tasks VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
            for (int i = 0; i < documentCount; ++i) {
                const Task t = taskNumber(i);
                plain.bind(1, collection)
                    .bind(2, ids[i])
                    .bind(3, t.taskTitle)
                    .bind(4, t.phase)
                    .bind(5, t.taskDescription)
                    .bind(6, t.pilot)
                    .bind(7, t.copilot)
                    .bind(8, t.startDate)
                    .bind(9, t.endDate)
                    .bind(10, t.status)
                    .bind(11, t.priorityLevel)
                    .bind(12, createdMicros(i));
                plain.step();
                plain.reset();
            }
            fill.commit();
        }
        // Both tables read from the database file, not from the write-ahead log.
        db->exec("PRAGMA wal_checkpoint(TRUNCATE)");

        const char *columns = "SELECT id, taskTitle, phase, taskDescription, pilot, copilot, startDate,"
                              " endDate, status, priorityLevel, created FROM plain_tasks WHERE collection = ?1";
        const QByteArray listSql = columns;
        const QByteArray filterSql = listSql + " AND status = ?2 AND phase = ?3";
        const QByteArray orderSql = listSql + " ORDER BY created DESC, id DESC";
        const QList<QByteArray> filterValues = {"inProgress", "3D Design"};

        struct Case {
            const char *name;
            std::function<qsizetype()> local;
            std::function<qsizetype()> plain;
        };
        const QList<Case> cases = {
            {"list", [&] { return await(store.list(collection)).size(); },
             [&] { return plainRead(db->handle(), listSql.constData(), collection, {}).size(); }},
            {"two-filter query",
             [&] {
                 return await(
                            store.query(Query::where(collection, QStringLiteral("status"), QStringLiteral("inProgress"),
                                                     QStringLiteral("phase"), QStringLiteral("3D Design"))))
                     .size();
             },
             [&] { return plainRead(db->handle(), filterSql.constData(), collection, filterValues).size(); }},
            {"created-order query",
             [&] { return await(store.query(Query::orderedByCreated(collection, CreatedOrder::Descending))).size(); },
             [&] { return plainRead(db->handle(), orderSql.constData(), collection, {}).size(); }},
        };

        std::printf("documents: %d, best of %d runs\n", documentCount, repetitions);
        double localTotal = 0, plainTotal = 0;
        for (const auto &c : cases) {
            qsizetype localRows = 0, plainRows = 0;
            const double localMs = best(c.local, localRows);
            const double plainMs = best(c.plain, plainRows);
            if (localRows != plainRows) {
                std::fprintf(stderr, "%s: LocalStore gave %lld rows, the plain table %lld\n", c.name, qint64(localRows),
                             qint64(plainRows));
                return 1;
            }
            std::printf("%-20s rows %6lld  LocalStore %8.2f ms  plain sqlite %8.2f ms  ratio %.2f\n", c.name,
                        qint64(localRows), localMs, plainMs, localMs / plainMs);
            localTotal += localMs;
            plainTotal += plainMs;
        }
        std::printf("total                LocalStore %8.2f ms  plain sqlite %8.2f ms\n", localTotal, plainTotal);
        if (!printLockWait(store, db->filePath()))
            return 1;
        std::printf("RESULT localstore %.2f\n", localTotal / plainTotal);
    } catch (const StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
