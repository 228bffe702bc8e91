// The lists that follow a stored collection: the keys a list keeps beside its rows to find them
// by id, by place and by entry, and the ways a watch's report reaches the rows.
#include "controllers/live_entries.h"
#include "controllers/stored_entries_model.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace orbel;

namespace {

Document task(const QString &id, const QString &title, const QString &status)
{
    return {id, id.isEmpty() ? QString() : QStringLiteral("users/u/projects/p/tasks/") + id,
            Fields{{"taskTitle", title}, {"taskDescription", "d"}, {"status", status}}};
}

QStringList ids(const StoredEntriesModel &list)
{
    QStringList out;
    for (const Document &d : list.documents())
        out.append(d.id());
    return out;
}

// What the keyed searches must answer, found by reading every row.
int rowOfByReading(const StoredEntriesModel &list, const QString &id)
{
    for (int row = 0; row < list.count(); ++row)
        if (!id.isEmpty() && list.documents().at(row).id() == id)
            return row;
    return -1;
}

int firstRowAfterByReading(const StoredEntriesModel &list, const QString &id)
{
    for (int row = 0; row < list.count(); ++row)
        if (!list.documents().at(row).id().isEmpty() && id < list.documents().at(row).id())
            return row;
    return list.count();
}

bool holdsStatus(const Document &d, const char *status)
{
    return d.string("status") == QLatin1String(status);
}

} // namespace

class TestLiveLists : public QObject {
    Q_OBJECT
private slots:
    // After any mix of inserts, sets, removals and replacements, the searches by id answer what
    // reading every row answers: ids that share their first characters, ids shorter than four,
    // rows without an id.
    void keyedSearchesAgreeWithReadingEveryRow()
    {
        StoredEntriesModel list;
        list.setEntryKeys({"taskTitle", "taskDescription"});
        QRandomGenerator random(7);
        const QStringList pool = {"", "a", "ab", "abc", "abcd", "abcdA", "abcdB", "abce", "b", "B", "zz", "0", "a0"};
        const auto anId = [&] { return pool.at(random.bounded(int(pool.size()))); };
        for (int step = 0; step < 2000; ++step) {
            const int op = random.bounded(5);
            const Document d = task(anId(), QStringLiteral("T%1").arg(random.bounded(4)), "todo");
            if (op == 0 || list.count() == 0)
                list.insert(random.bounded(list.count() + 1), d);
            else if (op == 1)
                list.set(random.bounded(list.count()), d);
            else if (op == 2)
                list.removeAt(random.bounded(list.count()));
            else if (op == 3)
                list.removeEntries({d.string("taskTitle"), "d"});
            else if (random.bounded(20) == 0)
                list.replace({task("m", "T1", "todo"), task("", "T2", "todo"), task("abcdZ", "T3", "todo")});
            for (const QString &id : pool) {
                QCOMPARE(list.rowOf(id), rowOfByReading(list, id));
                QCOMPARE(list.firstRowAfter(id), firstRowAfterByReading(list, id));
            }
            bool withoutId = false;
            for (const Document &row : list.documents())
                withoutId = withoutId || row.id().isEmpty();
            QCOMPARE(list.hasRowsWithoutId(), withoutId);
        }
    }

    // A long list read at once shows before its rows are keyed and is keyed a slice at a time
    // after that: a change, or a search, that comes before the first slice or between two finds
    // the rows as a list keyed at once would.
    void longListKeyedAfterItShows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("turns");
        for (const char *change : {"none", "insert", "set", "remove", "remove entries"})
            for (const int turns : {0, 1, 100})
                QTest::addRow("%s after %d turns", change, turns) << QString(change) << turns;
    }
    void longListKeyedAfterItShows()
    {
        QFETCH(QString, change);
        QFETCH(int, turns);
        StoredEntriesModel list;
        list.setEntryKeys({"taskTitle", "taskDescription"});
        QList<Document> rows;
        for (int i = 0; i < 5000; ++i)
            rows.append(task(QStringLiteral("t%1").arg(2 * i, 5, 10, QLatin1Char('0')),
                             QStringLiteral("T%1").arg(i % 5), "todo"));
        list.replace(rows);
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents();
        if (change == "insert")
            list.insert(51, task("t00101", "T9", "todo"));
        else if (change == "set")
            list.set(4000, task("t08001", "T3", "todo"));
        else if (change == "remove")
            list.removeAt(2502); // a "T2"
        else if (change == "remove entries")
            QCOMPARE(list.removeEntries({"T3", "d"}), 1000);
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();

        QStringList probes = {"", "a", "t", "t00101", "t08001", "t05000", "t09998", "t09999", "u"};
        for (int i = 0; i < 5000; i += 97)
            probes << QStringLiteral("t%1").arg(2 * i, 5, 10, QLatin1Char('0'));
        for (const QString &id : std::as_const(probes)) {
            QCOMPARE(list.rowOf(id), rowOfByReading(list, id));
            QCOMPARE(list.firstRowAfter(id), firstRowAfterByReading(list, id));
        }
        // The entry keys of every row are its own.
        const int threes = int(std::count_if(list.documents().begin(), list.documents().end(),
                                             [](const Document &d) { return d.string("taskTitle") == "T3"; }));
        QCOMPARE(list.removeEntries({"T3", "d"}), threes);
        QCOMPARE(list.removeEntries({"T2", "d"}), change == "remove" ? 999 : 1000);
    }

    // An entry is found by the exact strings of its keys: a row lacking a key, holding another
    // kind or differing in case stays.
    void removeEntriesTakesExactMatchesOnly()
    {
        StoredEntriesModel list;
        list.setEntryKeys({"taskTitle", "taskDescription"});
        list.append(Document{"1", {}, Fields{{"taskTitle", "Lens"}, {"taskDescription", "Grind"}}});
        list.append(Document{"2", {}, Fields{{"taskTitle", "Lens"}}});
        list.append(Document{"3", {}, Fields{{"taskTitle", "Lens"}, {"taskDescription", 7}}});
        list.append(Document{"4", {}, Fields{{"taskTitle", "lens"}, {"taskDescription", "Grind"}}});
        list.append(Fields{{"taskDescription", "Grind"}, {"taskTitle", "Lens"}});
        list.append(Document{"6", {}, Fields{{"taskTitle", "Lens"}, {"taskDescription", "Grind"}}});
        QCOMPARE(list.removeEntries({"Lens", "Grind"}), 3);
        QCOMPARE(ids(list), (QStringList{"2", "3", "4"}));
        QCOMPARE(list.removeEntries({"Lens", ""}), 0);
    }

    // An initial report into empty lists fills each at once, in the order the same documents
    // reported one by one would take; unordered reports and documents without "created" included.
    void fillingAtOnceGivesTheRowByRowOrder_data()
    {
        QTest::addColumn<int>("rule");
        QTest::newRow("by id") << 0;
        QTest::newRow("oldest first") << 1;
        QTest::newRow("newest first") << 2;
        QTest::newRow("as reported") << 3;
    }
    void fillingAtOnceGivesTheRowByRowOrder()
    {
        QFETCH(int, rule);
        const RowOrder orders[] = {live_rows::byId, live_rows::byCreatedAscending, live_rows::byCreatedDescending, {}};
        QList<DocumentChange> report;
        QRandomGenerator random(11);
        for (int i = 0; i < 60; ++i) {
            // Unique ids, reported out of their order.
            Document d = task(QStringLiteral("id%1").arg((i * 37) % 61, 2, 10, QLatin1Char('0')),
                              QStringLiteral("T%1").arg(i), i % 3 == 0 ? "todo" : "completed");
            if (i % 7 != 0)
                d.fields.insert("created", Value(qint64(random.bounded(10)))); // ties on purpose
            report.append({DocumentChange::Kind::Added, d});
        }
        const auto lists = [&](StoredEntriesModel &todo, StoredEntriesModel &rest) {
            return QList<LiveList>{{&todo, [](const Document &d) { return holdsStatus(d, "todo"); }, orders[rule], {}},
                                   {&rest, {}, orders[rule], {}}};
        };
        StoredEntriesModel filledTodo, filledRest, byRowTodo, byRowRest;
        QSignalSpy inserts(&filledRest, &QAbstractItemModel::rowsInserted);
        applyChanges(lists(filledTodo, filledRest), report, true);
        QCOMPARE(inserts.count(), 1);
        applyChanges(lists(byRowTodo, byRowRest), report, false);
        QCOMPARE(ids(filledTodo), ids(byRowTodo));
        QCOMPARE(ids(filledRest), ids(byRowRest));
        QCOMPARE(filledTodo.count() + filledRest.count(), 60);
    }

    // Freeing a long list's rows is left to the thread pool, so that the window's thread does
    // not pay for it as the page that showed them leaves; a short list goes at once.
    void longListFreedOnThePool_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("waitsForThePool");
        QTest::newRow("short") << 100 << false;
        QTest::newRow("long") << 5000 << true;
    }
    void longListFreedOnThePool()
    {
        QFETCH(int, rows);
        QFETCH(bool, waitsForThePool);
        // Shared with every row, so it is detached again once the last row is gone (made at run
        // time: a literal's text is never detached).
        const QString probe = QString::number(rows) + QLatin1String(" rows share this");
        QList<Document> documents;
        for (int i = 0; i < rows; ++i)
            documents.append(task(QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0')), probe, "todo"));
        auto *list = new StoredEntriesModel;
        list->replace(documents);
        documents.clear();
        QVERIFY(!probe.isDetached());

        // Every thread of the pool held, so what is handed to it waits.
        QThreadPool *pool = QThreadPool::globalInstance();
        QSemaphore held;
        const int threads = pool->maxThreadCount();
        for (int i = 0; i < threads; ++i)
            pool->start([&held] { held.acquire(); });
        bool released = false;
        const auto release = [&] {
            if (!std::exchange(released, true)) {
                held.release(threads);
                pool->waitForDone();
            }
        };
        const auto onFailure = qScopeGuard(release);
        delete list;
        QCOMPARE(probe.isDetached(), !waitsForThePool);
        release();
        QVERIFY(probe.isDetached());
    }

    // An initial report over lists that show the same documents changes no row; over lists that
    // are behind, it takes away what is gone, sets what changed where it is and adds what is new.
    void initialReportOverShownRows()
    {
        StoredEntriesModel todo, done;
        const QList<LiveList> lists{
            {&todo, [](const Document &d) { return holdsStatus(d, "todo"); }, live_rows::byId, {}},
            {&done, {}, live_rows::byId, {}}};
        todo.replace({task("a", "A", "todo"), task("c", "C", "todo"), task("e", "E", "todo")});
        done.replace({task("b", "B", "completed")});
        QList<DocumentChange> same;
        for (const Document &d :
             {todo.documents().at(0), done.documents().at(0), todo.documents().at(1), todo.documents().at(2)})
            same.append({DocumentChange::Kind::Added, d});
        QSignalSpy removed(&todo, &QAbstractItemModel::rowsRemoved), inserted(&todo, &QAbstractItemModel::rowsInserted),
            changed(&todo, &QAbstractItemModel::dataChanged);
        applyChanges(lists, same, true);
        QCOMPARE(removed.count() + inserted.count() + changed.count(), 0);

        const QList<DocumentChange> later{{DocumentChange::Kind::Added, task("a", "A2", "todo")},
                                          {DocumentChange::Kind::Added, task("b", "B", "todo")},
                                          {DocumentChange::Kind::Added, task("d", "D", "todo")},
                                          {DocumentChange::Kind::Added, task("e", "E", "todo")}};
        applyChanges(lists, later, true);
        QCOMPARE(ids(todo), (QStringList{"a", "b", "d", "e"}));
        QCOMPARE(todo.documents().at(0).string("taskTitle"), QStringLiteral("A2"));
        QCOMPARE(done.count(), 0);
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLiveLists)
#include "test_live_lists.moc"
