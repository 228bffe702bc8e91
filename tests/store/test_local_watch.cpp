#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orbel;
using orbel::test::await;
using Kind = DocumentChange::Kind;

Q_DECLARE_METATYPE(QList<orbel::DocumentChange>)

namespace {

// How long a report may take on a busy machine: the waits check that reports come, not how fast.
constexpr int kArrives = 30000;

const QString tasks = paths::tasks("u1", "p1");
const QString comments = paths::comments("u1", "p1");

// Every report of one watch, kept in order.
struct Reports {
    struct Report {
        QList<DocumentChange> changes;
        bool initial;
    };
    QList<Report> all;
    QStringList failures;

    explicit Reports(DocumentWatch &watch)
    {
        QObject::connect(&watch, &DocumentWatch::changed, [this](const QList<DocumentChange> &c, bool initial) {
            all.append({c, initial});
        });
        QObject::connect(&watch, &DocumentWatch::failed, [this](const QString &m) { failures.append(m); });
    }
    // The changes of every report after the first, in order.
    QList<DocumentChange> later() const
    {
        QList<DocumentChange> out;
        for (qsizetype i = 1; i < all.size(); ++i)
            out += all[i].changes;
        return out;
    }
    bool waitForLater(qsizetype changes, int ms = kArrives)
    {
        return QTest::qWaitFor([&] { return later().size() >= changes; }, ms);
    }
};

QString kindsOf(const QList<DocumentChange> &changes)
{
    QStringList out;
    for (const auto &c : changes)
        out.append(QStringLiteral("%1 %2").arg(c.kind == Kind::Added     ? "added"
                                               : c.kind == Kind::Changed ? "changed"
                                                                         : "removed",
                                               c.document.id()));
    out.sort();
    return out.join(QLatin1String(", "));
}

// The lines as kindsOf gives them.
QString sorted(QStringList lines)
{
    lines.sort();
    return lines.join(QLatin1String(", "));
}

} // namespace

class TestLocalWatch : public QObject {
    Q_OBJECT

    std::unique_ptr<orbel::test::TempWorkspace> m_workspace;
    std::unique_ptr<LocalStore> m_store;
    // A second connection to the same workspace, as another window or process has.
    std::unique_ptr<LocalStore> m_other;

private slots:
    void init()
    {
        m_workspace = std::make_unique<orbel::test::TempWorkspace>();
        QVERIFY(m_workspace->isValid());
        m_store = LocalStore::open(m_workspace->path());
        m_other = LocalStore::open(m_workspace->path());
    }
    void cleanup()
    {
        m_other.reset();
        m_store.reset();
        m_workspace.reset();
    }

    void firstReportHoldsTheTargetAsItIs()
    {
        await(m_store->set(paths::join(tasks, "a"), {{"taskTitle", "Lens"}}));
        await(m_store->set(paths::join(tasks, "b"), {{"taskTitle", "Mirror"}}));
        await(m_store->set(paths::join(tasks, "a/notes/n"), {{"x", 1}}));
        await(m_store->set(paths::join(comments, "c"), {{"x", 1}}));

        auto collection = m_store->watch(tasks);
        auto document = m_store->watch(paths::join(tasks, "b"));
        auto missing = m_store->watch(paths::join(tasks, "zz"));
        Reports c(*collection), d(*document), m(*missing);
        QTRY_COMPARE_WITH_TIMEOUT(c.all.size(), 1, kArrives);
        QTRY_COMPARE_WITH_TIMEOUT(d.all.size(), 1, kArrives);
        QTRY_COMPARE_WITH_TIMEOUT(m.all.size(), 1, kArrives);
        QVERIFY(c.all[0].initial && d.all[0].initial && m.all[0].initial);
        QCOMPARE(kindsOf(c.all[0].changes), QStringLiteral("added a, added b"));
        QCOMPARE(kindsOf(d.all[0].changes), QStringLiteral("added b"));
        QCOMPARE(d.all[0].changes[0].document.fields, (Fields{{"taskTitle", "Mirror"}}));
        QCOMPARE(d.all[0].changes[0].document.path(), paths::join(tasks, "b"));
        QVERIFY(m.all[0].changes.isEmpty());
    }

    // Another connection's adds, updates and removals arrive with the fields as stored, and
    // nothing else: not the documents left alone, nor those of other collections.
    void anotherConnectionsWritesArriveAndNothingElse()
    {
        await(m_store->set(paths::join(tasks, "a"), {{"taskTitle", "Lens"}}));
        await(m_store->set(paths::join(tasks, "b"), {{"taskTitle", "Mirror"}}));
        auto watch = m_store->watch(tasks);
        Reports r(*watch);
        QTRY_COMPARE_WITH_TIMEOUT(r.all.size(), 1, kArrives);

        const QString added = await(m_other->add(tasks, {{"taskTitle", "Prism"}}));
        await(m_other->update(paths::join(tasks, "a"), {{"status", "inProgress"}}));
        await(m_other->remove(paths::join(tasks, "b")));
        await(m_other->set(paths::join(comments, "c"), {{"x", 1}}));
        await(m_other->set(paths::join(tasks, "a/notes/n"), {{"x", 1}}));
        QVERIFY(r.waitForLater(3));
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);

        QCOMPARE(kindsOf(r.later()), QStringLiteral("added %1, changed a, removed b").arg(added));
        for (const auto &c : r.later()) {
            if (c.document.id() == QLatin1String("a"))
                QCOMPARE(c.document.fields, (Fields{{"taskTitle", "Lens"}, {"status", "inProgress"}}));
            if (c.kind == Kind::Removed)
                QVERIFY(c.document.fields.isEmpty());
        }
        for (const auto &report : r.all.mid(1))
            QVERIFY(!report.initial);
    }

    // The program's own writes are reported too.
    void ownWritesArrive()
    {
        auto watch = m_store->watch(paths::join(tasks, "a"));
        Reports r(*watch);
        QTRY_COMPARE_WITH_TIMEOUT(r.all.size(), 1, kArrives);
        await(m_store->set(paths::join(tasks, "a"), {{"taskTitle", "Lens"}}));
        await(m_store->set(paths::join(tasks, "other"), {{"taskTitle", "Prism"}}));
        QVERIFY(r.waitForLater(1));
        await(m_store->remove(paths::join(tasks, "a")));
        QVERIFY(r.waitForLater(2));
        QCOMPARE(r.later()[0].kind, Kind::Added);
        QCOMPARE(r.later()[1].kind, Kind::Removed);
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(r.later().size(), 2);
    }

    // A document written several times between two looks is reported once, as it is now; one that
    // came and went between them is not reported at all.
    void changesBetweenTwoLooksAreFolded()
    {
        auto watch = m_store->watch(tasks);
        Reports r(*watch);
        QTRY_COMPARE_WITH_TIMEOUT(r.all.size(), 1, kArrives);
        {
            auto db = WorkspaceDatabase::open(m_workspace->path());
            db->exec("BEGIN");
            for (int i = 0; i < 5; ++i)
                db->exec("INSERT INTO documents (collection, id, fields) VALUES ('users/u1/projects/p1/tasks',"
                         " 'tmp', x'') ON CONFLICT DO NOTHING");
            db->exec("DELETE FROM documents WHERE id = 'tmp'");
            db->exec("COMMIT");
        }
        for (int i = 0; i < 3; ++i)
            await(m_other->set(paths::join(tasks, "a"), {{"n", i}}));
        QVERIFY(r.waitForLater(1));
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(kindsOf(r.later()), QStringLiteral("added a"));
        QCOMPARE(r.later().last().document.fields, (Fields{{"n", 2}}));
    }

    // A watch that fell behind the rows the log keeps reads its target again and still ends with
    // what is stored: the document removed meanwhile is reported gone.
    void aWatchBehindTheLogReadsItsTargetAgain()
    {
        await(m_store->set(paths::join(tasks, "a"), {{"n", 0}}));
        await(m_store->set(paths::join(tasks, "b"), {{"n", 0}}));
        auto watch = m_store->watch(tasks);
        Reports r(*watch);
        QTRY_COMPARE_WITH_TIMEOUT(r.all.size(), 1, kArrives);
        {
            auto db = WorkspaceDatabase::open(m_workspace->path());
            db->exec("BEGIN");
            db->exec("DELETE FROM documents WHERE id = 'b'");
            for (int i = 0; i < 20100; ++i)
                db->exec("INSERT INTO changes (collection, id) VALUES ('elsewhere', 'x')");
            db->exec("COMMIT");
            SqlStatement kept(*db, "SELECT count(*) FROM changes");
            QVERIFY(kept.step());
            QVERIFY(kept.int64(0) <= 20000);
        }
        QVERIFY(r.waitForLater(1));
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(kindsOf(r.later()), QStringLiteral("changed a, removed b"));
    }

    // A watch that carries on from a read reports what changed after the read, also what another
    // connection wrote before the watch was made, and nothing of what the read gave; a read of
    // another collection, or of another store, gets a watch of its own first report instead.
    void aWatchAfterAReadCarriesOnFromIt_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("carriesOn");
        QTest::newRow("its own read") << "own" << true;
        QTest::newRow("its read, behind the log by then") << "behind" << true;
        QTest::newRow("a read of another collection") << "collection" << false;
        QTest::newRow("another store's read") << "store" << false;
    }
    void aWatchAfterAReadCarriesOnFromIt()
    {
        QFETCH(QString, from);
        QFETCH(bool, carriesOn);
        await(m_store->set(paths::join(tasks, "a"), {{"n", 0}}));
        await(m_store->set(paths::join(tasks, "b"), {{"n", 0}}));
        await(m_store->set(paths::join(tasks, "c"), {{"n", 0}}));
        QVERIFY(m_store->watchesAfterReads());
        const auto whole = [](const QString &collection) { return Query{collection, {}, CreatedOrder::None}; };
        const CollectionRead read = from == "collection" ? await(m_store->queryToFollow(whole(comments)))
                                    : from == "store"    ? await(m_other->queryToFollow(whole(tasks)))
                                                         : await(m_store->queryToFollow(whole(tasks)));
        if (from != "collection")
            QCOMPARE(kindsOf([&] {
                         QList<DocumentChange> asChanges;
                         for (const Document &d : read.documents)
                             asChanges.append({Kind::Added, d});
                         return asChanges;
                     }()),
                     QStringLiteral("added a, added b, added c"));

        // Another window writes between the read and the watch.
        await(m_other->update(paths::join(tasks, "a"), {{"n", 1}}));
        await(m_other->remove(paths::join(tasks, "b")));
        const QString added = await(m_other->add(tasks, {{"n", 2}}));
        if (from == "behind") {
            auto db = WorkspaceDatabase::open(m_workspace->path());
            db->exec("BEGIN");
            for (int i = 0; i < 20100; ++i)
                db->exec("INSERT INTO changes (collection, id) VALUES ('elsewhere', 'x')");
            db->exec("COMMIT");
        }

        auto watch = m_store->watchAfter(tasks, read);
        Reports r(*watch);
        if (carriesOn) {
            QTRY_VERIFY_WITH_TIMEOUT(!r.all.isEmpty(), kArrives);
            QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
            QList<DocumentChange> reported;
            for (const auto &report : r.all) {
                QVERIFY(!report.initial);
                reported += report.changes;
            }
            // Read again whole, a watch behind the log reports the untouched "c" as well.
            QCOMPARE(kindsOf(reported), from == "behind"
                                            ? sorted({"added " + added, "changed a", "changed c", "removed b"})
                                            : sorted({"added " + added, "changed a", "removed b"}));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(r.all.size(), 1, kArrives);
            QVERIFY(r.all[0].initial);
            QCOMPARE(kindsOf(r.all[0].changes), sorted({"added " + added, "added a", "added c"}));
        }

        // Then it follows as any watch does; with nothing written it reports nothing.
        const qsizetype reports = r.all.size();
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(r.all.size(), reports);
        await(m_other->update(paths::join(tasks, "c"), {{"n", 3}}));
        QTRY_COMPARE_WITH_TIMEOUT(r.all.size(), reports + 1, kArrives);
        QCOMPARE(kindsOf(r.all.last().changes), QStringLiteral("changed c"));
    }

    void releasedWatchesReportNothing()
    {
        auto kept = m_store->watch(tasks);
        auto released = m_store->watch(tasks);
        Reports k(*kept);
        int after = 0;
        QObject::connect(released.get(), &DocumentWatch::changed, [&] { ++after; });
        QTRY_COMPARE_WITH_TIMEOUT(k.all.size(), 1, kArrives);
        released.reset();
        const int before = after;
        await(m_other->set(paths::join(tasks, "a"), {{"n", 1}}));
        QVERIFY(k.waitForLater(1));
        QCOMPARE(after, before);
        // A store released while its watches are open leaves them harmless.
        m_store.reset();
        await(m_other->set(paths::join(tasks, "b"), {{"n", 1}}));
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        kept.reset();
    }
};

QTEST_GUILESS_MAIN(TestLocalWatch)
#include "test_local_watch.moc"
