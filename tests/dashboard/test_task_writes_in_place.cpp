// Task writes on a board that follows its copy: the lists take what the write did, row by row,
// in the place a read gives it, without reading the tasks again; the copy's own report of the
// write afterwards changes nothing more.
#include "support/project_fixture.h"

#include <QSet>
#include <QSignalSpy>

using namespace orbel;
using namespace orbel::test;

namespace {

// Generous, for busy machines.
constexpr int kShowsWithin = 20000;

const QStringList kStatuses = {"todo", "inProgress", "completed"};

// How far each list went down while a write ran: a list that was ever emptied, or lost a row the
// write did not take away, shows in these.
struct ListWatch {
    explicit ListWatch(StoredEntriesModel &list)
        : list(list), fewest(list.count()), removed(&list, &QAbstractItemModel::rowsRemoved)
    {
        QObject::connect(&list, &StoredEntriesModel::countChanged, &list,
                         [this] { fewest = std::min(fewest, this->list.count()); });
    }
    StoredEntriesModel &list;
    int fewest;
    QSignalSpy removed;
};

} // namespace

class TestTaskWritesInPlace : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFixture> f;

    StoredEntriesModel &list(const QString &status)
    {
        ProjectController &c = *f->controller;
        return status == "todo" ? *c.todoTasks() : status == "inProgress" ? *c.inProgressTasks() : *c.completedTasks();
    }

    QList<QStringList> titles()
    {
        QList<QStringList> out;
        for (const QString &status : kStatuses)
            out.append(column(list(status), "taskTitle"));
        return out;
    }

    // Every row carries its stored id, and no id shows twice.
    void verifyEachRowOnce()
    {
        QSet<QString> ids;
        for (const QString &status : kStatuses)
            for (const Document &row : list(status).documents()) {
                QVERIFY2(!row.id().isEmpty(), qPrintable(row.string("taskTitle")));
                QVERIFY2(!ids.contains(row.id()), qPrintable(row.string("taskTitle")));
                ids.insert(row.id());
            }
    }

private slots:
    void init()
    {
        f = std::make_unique<ProjectFixture>();
        f->seedProject();
        const QStringList seeded = {"Frame", "Lens", "Case", "Strap", "Box", "Manual", "Label"};
        for (int i = 0; i < seeded.size(); ++i)
            f->seedTask(makeTask(seeded.at(i), QStringLiteral("Step %1").arg(i), kStatuses.at(i % 3)));
        f->open(QStringLiteral("ada"));
        QCOMPARE(f->controller->todoTasks()->count() + f->controller->inProgressTasks()->count()
                     + f->controller->completedTasks()->count(),
                 7);
        // The watch has lined the lists up with the copy.
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
    }

    // An add or an edit shows as soon as it has reached every copy, in the order a reload gives,
    // without any list taking rows away or the tasks being read again; once the copy's own report
    // of the write has come, every row shows once, with its id, still in that order.
    void addsAndEditsLandWhereAReloadPutsThem_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::newRow("add") << "add"
                             << "todo"
                             << "Hinge";
        QTest::newRow("edit a task in progress") << "edit"
                                                 << "inProgress"
                                                 << "Lens";
        QTest::newRow("rename a completed task") << "rename"
                                                 << "completed"
                                                 << "Case";
    }
    void addsAndEditsLandWhereAReloadPutsThem()
    {
        QFETCH(QString, write);
        QFETCH(QString, status);
        QFETCH(QString, title);
        ProjectController &c = *f->controller;
        std::vector<std::unique_ptr<ListWatch>> watches;
        for (const QString &s : kStatuses)
            watches.push_back(std::make_unique<ListWatch>(list(s)));
        const int rowBefore = int(column(list(status), "taskTitle").indexOf(title));
        f->store.clearCalls();

        const QString shown = write == "rename" ? QStringLiteral("Case (renamed)") : title;
        const QString description =
            write == "add" ? QStringLiteral("Fit the hinge")
                           : QStringLiteral("Step %1").arg(QStringList{"Frame", "Lens", "Case"}.indexOf(title));
        if (write == "add")
            c.addNewTask("@Bob", "2023/8/1", "3D Design", "@Ada", 3, "2023/7/5", description, title);
        else
            c.updateTask("@Bob", "2023/8/1", description, title, "Optical Design", "@Ada", 3, "2023/7/5", status,
                         description, shown);
        QTRY_COMPARE(f->snacks(SnackBars::Success).size(), 1);

        // At once: the write is on the board, no list lost a row, nothing was read again.
        QVERIFY(column(list(status), "taskTitle").contains(shown));
        if (write != "add") {
            QCOMPARE(column(list(status), "taskTitle").indexOf(shown), rowBefore);
            QCOMPARE(list(status).value(rowBefore, "phase").toString(), QStringLiteral("Optical Design"));
        }
        for (const auto &watch : watches) {
            QCOMPARE(watch->removed.count(), 0);
            QCOMPARE(watch->fewest, int(watch->list.count()) - (write == "add" && &watch->list == &list(status)));
        }
        QVERIFY2(!f->store.paths("list").contains(paths::tasks("ada", kProject)),
                 qPrintable(f->store.calls().join(", ")));

        // The copy's report of the write finds the rows as it says.
        const QList<QStringList> now = titles();
        QTest::qWait(3 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(titles(), now);
        verifyEachRowOnce();

        await(c.getProjectTasks());
        QCOMPARE(titles(), now);
    }

    // A move takes the card to the end of its new column at once; the copy's report gives that
    // row its id rather than a second row, and the other cards keep the order a reload gives.
    void aMovedCardShowsOnce()
    {
        ProjectController &c = *f->controller;
        ListWatch inProgress(list("inProgress")), completed(list("completed"));
        const Task frame = makeTask("Frame", "Step 0", "todo");
        c.addToCompleted(frame.copilot, frame.endDate, frame.phase, frame.pilot, 2, frame.startDate, "todo",
                         frame.taskDescription, frame.taskTitle);
        QCOMPARE(column(list("completed"), "taskTitle").last(), QStringLiteral("Frame"));
        QVERIFY(!column(list("todo"), "taskTitle").contains("Frame"));

        QTRY_VERIFY_WITH_TIMEOUT(!list("completed").documents().constLast().id().isEmpty(), kShowsWithin);
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(column(list("completed"), "taskTitle").count("Frame"), 1);
        QCOMPARE(column(list("completed"), "taskTitle").last(), QStringLiteral("Frame"));
        verifyEachRowOnce();
        QCOMPARE(inProgress.removed.count(), 0);
        QCOMPARE(completed.removed.count(), 0);

        QList<QStringList> now = titles();
        await(c.getProjectTasks());
        QList<QStringList> reloaded = titles();
        now[2].removeAll("Frame");
        reloaded[2].removeAll("Frame");
        QCOMPARE(now, reloaded);
    }
};

QTEST_GUILESS_MAIN(TestTaskWritesInPlace)
#include "test_task_writes_in_place.moc"
