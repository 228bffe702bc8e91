#include "backend/store/field_blob.h"
#include "backend/store/local_store.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

using namespace orbel;
using orbel::test::await;

class TestStoreTwoProcesses : public QObject {
    Q_OBJECT
private slots:
    void aWriteLockElsewhereDoesNotStopTheEventLoop()
    {
        orbel::test::TempWorkspace ws;
        auto store = LocalStore::open(ws.path());
        QProcess holder;
        holder.start(QStringLiteral(LOCK_HOLDER), {ws.file(WorkspaceDatabase::fileName()), QStringLiteral("1500")});
        QVERIFY2(holder.waitForStarted(), qPrintable(holder.errorString()));
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        // The write waits for the other process's lock on the worker, while this thread goes on
        // handling its timers.
        int ticks = 0;
        int ticksWhileWaiting = 0;
        bool done = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            if (!done)
                ticksWhileWaiting = ticks;
        });
        ticker.start(10);
        std::optional<QString> failure;
        auto write = [](LocalStore &store, Fields fields, bool &done,
                        std::optional<QString> &failure) -> QCoro::Task<> {
            try {
                co_await store.set(paths::user("u1"), fields);
            } catch (const StoreError &e) {
                failure = e.message();
            }
            done = true;
        }(*store, Fields{{"name", "Ada"}}, done, failure);
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QCOMPARE(failure, std::nullopt);
        QVERIFY2(ticksWhileWaiting >= 10, qPrintable(QString::number(ticksWhileWaiting)));
        // The write could only land once the other process had committed.
        QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, 30000);
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(await(store->get(paths::user("u1"))).fields, (Fields{{"name", "Ada"}}));
        QCOMPARE(await(store->list("held")).size(), 1);
    }

    void manyProcessesOpenOneNewWorkspaceAtOnce()
    {
        const int rounds = 15;
        const int processes = 8;
        QStringList refusals;
        for (int round = 0; round < rounds; ++round) {
            orbel::test::TempWorkspace ws;
            const QString dir = ws.file("new");
            // Every process waits for the same moment, so that all of them set the new workspace up together.
            const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 300);
            std::vector<std::unique_ptr<QProcess>> openers;
            for (int p = 0; p < processes; ++p) {
                openers.push_back(std::make_unique<QProcess>());
                openers.back()->start(QStringLiteral(WORKSPACE_OPENER), {dir, startAt, QStringLiteral("u%1").arg(p)});
            }
            for (auto &opener : openers) {
                QVERIFY(opener->waitForFinished(60000));
                if (opener->exitStatus() != QProcess::NormalExit || opener->exitCode() != 0)
                    refusals.append(QStringLiteral("round %1: %2")
                                        .arg(round)
                                        .arg(QString::fromUtf8(opener->readAllStandardError().trimmed())));
            }
            if (refusals.isEmpty()) {
                auto store = LocalStore::open(dir);
                QCOMPARE(await(store->list("users")).size(), processes);
            }
        }
        QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join('\n')));
    }

    void twoProcessesWriteOneWorkspaceAtOnce()
    {
        // The other process writes twice as long as this one, which starts once the other's first
        // document is in, so that the two really write at the same time.
        const int count = 1000;
        const int otherCount = 2 * count;
        orbel::test::TempWorkspace ws;
        auto store = LocalStore::open(ws.path());
        // A connection of the test's own, to look at the rows behind the store's back.
        auto db = WorkspaceDatabase::open(ws.path());
        const QString tasks = paths::tasks("u1", "p1");
        // Both writers update the same ten documents, each with keys of its own.
        const QString shared = paths::projects("u1");
        const int sharedCount = 10;
        for (int s = 0; s < sharedCount; ++s)
            await(store->set(shared + QStringLiteral("/s%1").arg(s), Fields{{"title", "shared"}}));

        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER),
                     {ws.path(), tasks, QStringLiteral("other"), QString::number(otherCount), shared});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QVERIFY(writer.waitForReadyRead(30000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
        writer.write("go\n");
        writer.waitForBytesWritten();
        {
            SqlStatement otherStarted(*db, "SELECT count(*) FROM documents WHERE collection = ?1");
            otherStarted.bind(1, tasks);
            QElapsedTimer waited;
            waited.start();
            while (otherStarted.step() && otherStarted.int64(0) == 0 && waited.elapsed() < 30000) {
                otherStarted.reset();
                QThread::msleep(1);
            }
        }

        QStringList failures;
        for (int i = 0; i < count; ++i) {
            try {
                await(store->add(tasks, Fields{{"writer", "main"}, {"n", i}}));
                await(store->update(shared + QStringLiteral("/s%1").arg(i % sharedCount),
                                    Fields{{QStringLiteral("main%1").arg(i), i}}));
                // Paced like the other process: a writer that never pauses can hold the lock until the
                // other's busy timeout runs out.
                QThread::usleep(100);
            } catch (const StoreError &e) {
                failures.append(e.message());
            }
        }
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.readAllStandardError(), QByteArray());
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(failures, QStringList());

        // Every document of both writers is there once.
        QSet<QString> written;
        for (const auto &d : await(store->list(tasks)))
            written.insert(d.string("writer") + QString::number(d.value("n")->toInteger()));
        QCOMPARE(written.size(), count + otherCount);
        for (int i = 0; i < otherCount; ++i) {
            if (i < count)
                QVERIFY(written.contains(QStringLiteral("main%1").arg(i)));
            QVERIFY(written.contains(QStringLiteral("other%1").arg(i)));
        }

        // No update was lost although both read and rewrote the same documents.
        for (int s = 0; s < sharedCount; ++s) {
            const Fields fields = await(store->get(shared + QStringLiteral("/s%1").arg(s))).fields;
            QCOMPARE(fields.size(), 1 + (count + otherCount) / sharedCount);
            for (int i = s; i < otherCount; i += sharedCount) {
                if (i < count)
                    QCOMPARE(fields.value(QStringLiteral("main%1").arg(i)), std::optional<Value>(Value(i)));
                QCOMPARE(fields.value(QStringLiteral("other%1").arg(i)), std::optional<Value>(Value(i)));
            }
        }

        // The writes did interleave: in insertion order (as the change log has them) the writer
        // changes more than once.
        SqlStatement s(*db, "SELECT d.fields FROM documents d JOIN changes c ON c.collection = d.collection"
                            " AND c.id = d.id WHERE d.collection = ?1 ORDER BY c.seq");
        s.bind(1, tasks);
        FieldBlobReader reader;
        QString last;
        int switches = 0;
        while (s.step()) {
            const QString w = reader.decode(s.blob(0))->string("writer");
            if (!last.isEmpty() && w != last)
                ++switches;
            last = w;
        }
        QVERIFY2(switches > 1, qPrintable(QStringLiteral("%1 switches").arg(switches)));
    }

    // A watch in this process sees every document another process adds, once each.
    void aWatchFollowsAnotherProcessesWrites()
    {
        const int count = 300;
        orbel::test::TempWorkspace ws;
        auto store = LocalStore::open(ws.path());
        const QString tasks = paths::tasks("u1", "p1");
        const QString shared = paths::projects("u1");
        for (int s = 0; s < 10; ++s)
            await(store->set(shared + QStringLiteral("/s%1").arg(s), Fields{{"title", "shared"}}));

        auto watch = store->watch(tasks);
        QVERIFY(watch);
        QSet<QString> added;
        int duplicates = 0;
        bool initialSeen = false;
        connect(watch.get(), &DocumentWatch::changed, this, [&](const QList<DocumentChange> &changes, bool initial) {
            initialSeen = initialSeen || initial;
            for (const DocumentChange &change : changes)
                if (change.kind == DocumentChange::Kind::Added && !initial) {
                    if (added.contains(change.document.id()))
                        ++duplicates;
                    added.insert(change.document.id());
                }
        });
        QTRY_VERIFY(initialSeen);

        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER),
                     {ws.path(), tasks, QStringLiteral("other"), QString::number(count), shared});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QVERIFY(writer.waitForReadyRead(30000));
        writer.readLine();
        writer.write("go\n");
        writer.waitForBytesWritten();
        QTRY_COMPARE_WITH_TIMEOUT(writer.state(), QProcess::NotRunning, 60000);
        QCOMPARE(writer.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), count, 20000);
        QCOMPARE(duplicates, 0);
        QSet<QString> stored;
        for (const Document &d : await(store->list(tasks)))
            stored.insert(d.id());
        QCOMPARE(added, stored);
    }
};

QTEST_GUILESS_MAIN(TestStoreTwoProcesses)
#include "test_store_two_processes.moc"
