// Task writes and status moves: every member's copy is written in turn and read back.
#include "support/fake_document_store.h"
#include "support/project_fixture.h"

#include <QSignalSpy>

using namespace orbel;
using namespace orbel::test;

namespace {

QStringList statusesIn(const QList<Document> &tasks, const QString &title)
{
    QStringList out;
    for (const Document &d : tasks)
        if (d.string("taskTitle") == title)
            out.append(d.string("status"));
    return out;
}

} // namespace

class TestTaskWrites : public QObject {
    Q_OBJECT
private slots:
    void addNewTaskReachesEveryCopy()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        ProjectController &c = *f.controller;
        QList<bool> busy;
        connect(&c, &ProjectController::isTaskUpdatingChanged, this, [&] { busy.append(c.isTaskUpdating()); });
        f.store.clearCalls();
        c.addNewTask("@Bob", "2023/7/14", "Optical Design", "@Ada", 1, "2023/7/4", "", "Grind");
        QTRY_COMPARE(busy, (QList<bool>{true, false}));
        QCOMPARE(f.snacks(SnackBars::Success), QStringList{"task added successfully"});
        QStringList expected;
        for (const QString &uid : kMembers)
            expected.append(paths::tasks(uid, kProject));
        QCOMPARE(f.store.paths("add"), expected); // one member after the other, in list order
        for (const QString &uid : kMembers) {
            const auto tasks = f.tasksOf(uid);
            QCOMPARE(tasks.size(), 1);
            QCOMPARE(tasks.first().fields.keys(),
                     (QStringList{"taskTitle", "phase", "taskDescription", "pilot", "copilot", "startDate", "endDate",
                                  "status", "priorityLevel"}));
            QCOMPARE(tasks.first().string("status"), QStringLiteral("todo"));
            QCOMPARE(tasks.first().value("priorityLevel")->toInteger(), 1);
            QCOMPARE(tasks.first().string("taskDescription"), QString());
        }
        QTRY_COMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"}); // reloaded
    }

    void addNewTaskWithNoMembersWritesNothing()
    {
        ProjectFixture f;
        f.seedProject();
        f.controller->updateProjectAndUserId("noSuchProject", kMembers.first());
        QTRY_COMPARE(f.controller->users()->count(), 3);
        f.store.clearCalls();
        f.controller->addNewTask("", "2023/7/14", "3D Design", "", 2, "2023/7/4", "d", "Alone");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"task added successfully"});
        QVERIFY(f.store.paths("add").isEmpty());
        QVERIFY(!f.controller->isTaskUpdating());
    }

    // Each member in turn: the next member's write is not issued before the previous one is done.
    void membersAreWrittenOneAfterTheOther()
    {
        FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        ProjectController c(store, navigator, snackBars);
        store.put(paths::project("u1", "p1"), {{"title", "t"}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
        for (const char *m : {"u1", "u2", "u3"})
            store.put(paths::member("u1", "p1", m), memberFields(m, m));
        c.updateProjectAndUserId("p1", "u1");
        QTRY_COMPARE(c.members()->count(), 3);
        store.holdWrites(true);
        c.addNewTask("", "2023/7/14", "3D Design", "", 2, "2023/7/4", "", "Grind");
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(5);
            QCOMPARE(store.heldWrites(), 1);
            store.releaseWrite(i);
        }
        QTRY_COMPARE(snackBars.history().size(), 1);
        QCOMPARE(store.heldWrites(), 0);
    }

    void failureAtTheSecondMemberStopsThere_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("add") << "add";
        QTest::newRow("update") << "update";
    }
    void failureAtTheSecondMemberStopsThere()
    {
        QFETCH(QString, operation);
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "old", "todo"));
        f.open();
        f.store.failUnder(operation, paths::user(kMembers.at(1)) + "/");
        if (operation == "add")
            f.controller->addNewTask("", "2023/7/14", "3D Design", "", 2, "2023/7/4", "new", "Polish");
        else
            f.controller->updateTask("", "2023/7/14", "old", "Grind", "3D Design", "", 2, "2023/7/4", "todo", "new",
                                     "Polish");
        QTRY_COMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        QVERIFY(f.snacks(SnackBars::Success).isEmpty());
        QVERIFY(!f.controller->isTaskUpdating());
        QCOMPARE(column(f.tasksOf(kMembers.at(0)), "taskTitle").contains("Polish"), true);
        QCOMPARE(column(f.tasksOf(kMembers.at(1)), "taskTitle").contains("Polish"), false);
        QCOMPARE(column(f.tasksOf(kMembers.at(2)), "taskTitle").contains("Polish"), false);
        // The third member was never asked.
        for (const QString &call : f.store.calls())
            QVERIFY2(!call.contains(paths::user(kMembers.at(2)) + "/") || call.startsWith("list")
                         || call.startsWith("get"),
                     qPrintable(call));
    }

    // Two tasks with the same title and description are one task to every update, move and delete.
    void twinTasksChangeTogether()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "", "todo"));
        f.seedTask(makeTask("Grind", "", "todo"));
        f.seedTask(makeTask("Grind", "other", "todo"));
        f.open();
        ProjectController &c = *f.controller;
        QTRY_COMPARE(c.todoTasks()->count(), 3);

        c.updateTask("@Cy", "2023/8/1", "", "Grind", "Optical Design", "@Bob", 3, "2023/7/5", "todo", "", "Lap");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"task updated successfully"});
        for (const QString &uid : kMembers) {
            const auto tasks = f.tasksOf(uid);
            QCOMPARE(statusesIn(tasks, "Lap"), (QStringList{"todo", "todo"}));
            QCOMPARE(statusesIn(tasks, "Grind"), QStringList{"todo"}); // the other description stays
            for (const Document &t : tasks)
                if (t.string("taskTitle") == "Lap")
                    QCOMPARE(t.string("phase"), QStringLiteral("Optical Design"));
        }
        QTRY_COMPARE(column(*c.todoTasks(), "taskTitle").count("Lap"), 2);

        // A move passes the new values; both twins move, at once in the lists.
        c.addToInProgress("@Cy", "2023/8/1", "Optical Design", "@Bob", 3, "2023/7/5", "todo", "", "Lap");
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(column(*c.inProgressTasks(), "taskTitle"), QStringList{"Lap"});
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Lap"), (QStringList{"inProgress", "inProgress"}));

        c.deleteProjectTask("inProgress", "", "Lap");
        QCOMPARE(c.inProgressTasks()->count(), 0);
        for (const QString &uid : kMembers)
            QTRY_COMPARE(column(f.tasksOf(uid), "taskTitle"), QStringList{"Grind"});
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
    }

    // The board changes at once, before any store write has finished.
    void movesChangeTheListsAtOnce_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("in progress to completed") << "inProgress"
                                                  << "completed";
        QTest::newRow("todo to in progress") << "todo"
                                             << "inProgress";
        QTest::newRow("completed to todo") << "completed"
                                           << "todo";
        QTest::newRow("in progress to todo") << "inProgress"
                                             << "todo";
        QTest::newRow("todo to completed") << "todo"
                                           << "completed";
        QTest::newRow("completed to in progress") << "completed"
                                                  << "inProgress";
    }
    void movesChangeTheListsAtOnce()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        ProjectController c(store, navigator, snackBars);
        store.put(paths::project("u1", "p1"), {{"title", "t"}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
        store.put(paths::member("u1", "p1", "u1"), memberFields("u1", "U"));
        store.put(paths::join(paths::tasks("u1", "p1"), "t1"), makeTask("Move me", "d", from).toJson());
        store.put(paths::join(paths::tasks("u1", "p1"), "t2"), makeTask("Stay", "d", from).toJson());
        c.updateProjectAndUserId("p1", "u1");
        QTRY_COMPARE(c.members()->count(), 1);
        auto list = [&](const QString &status) {
            return status == "todo" ? c.todoTasks() : status == "inProgress" ? c.inProgressTasks() : c.completedTasks();
        };
        QTRY_COMPARE(list(from)->count(), 2);
        store.holdWrites(true);
        const Task t = makeTask("Move me", "d", from);
        if (to == "todo")
            c.addToTodo(t.copilot, t.endDate, t.phase, t.pilot, 2, t.startDate, from, "d", "Move me");
        else if (to == "inProgress")
            c.addToInProgress(t.copilot, t.endDate, t.phase, t.pilot, 2, t.startDate, from, "d", "Move me");
        else
            c.addToCompleted(t.copilot, t.endDate, t.phase, t.pilot, 2, t.startDate, from, "d", "Move me");
        // Nothing has been written yet.
        QCOMPARE(column(*list(from), "taskTitle"), QStringList{"Stay"});
        QCOMPARE(column(*list(to), "taskTitle").last(), QStringLiteral("Move me"));
        QCOMPARE(list(to)->value(list(to)->count() - 1, "status").toString(), to);
        QCOMPARE(store.fieldsAt(paths::join(paths::tasks("u1", "p1"), "t1"))->string("status"), from);
        QTRY_COMPARE(store.heldWrites(), 1);
        store.releaseAll();
        QTRY_COMPARE(store.fieldsAt(paths::join(paths::tasks("u1", "p1"), "t1"))->string("status"), to);
        QCOMPARE(store.fieldsAt(paths::join(paths::tasks("u1", "p1"), "t2"))->string("status"), from);
        QVERIFY(snackBars.history().isEmpty());
    }

    // A failed move keeps the board as moved and says so.
    void failedMoveKeepsTheLocalChange()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "", "todo"));
        f.open();
        QTRY_COMPARE(f.controller->todoTasks()->count(), 1);
        f.store.failUnder("query", paths::user(kMembers.at(1)) + "/");
        const Task t = makeTask("Grind", "", "todo");
        f.controller->addToCompleted(t.copilot, t.endDate, t.phase, t.pilot, 2, t.startDate, "todo", "", "Grind");
        QTRY_COMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        QCOMPARE(f.controller->todoTasks()->count(), 0);
        QCOMPARE(f.controller->completedTasks()->count(), 1);
        QTRY_COMPARE(statusesIn(f.tasksOf(kMembers.at(0)), "Grind"), QStringList{"completed"});
        QCOMPARE(statusesIn(f.tasksOf(kMembers.at(2)), "Grind"), QStringList{"todo"});
    }

    // Released while the second member's write is on its way: that write lands, no later member
    // is written, nothing is reported.
    void releasedMidFanOut_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("addNewTask") << false;
        QTest::newRow("updateTask") << true;
    }
    void releasedMidFanOut()
    {
        QFETCH(bool, update);
        FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        auto c = std::make_unique<ProjectController>(store, navigator, snackBars);
        store.put(paths::project("u1", "p1"), {{"title", "t"}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
        const QStringList members = {"u1", "u2", "u3"};
        for (const QString &m : members) {
            store.put(paths::member("u1", "p1", m), memberFields(m, m));
            if (update)
                store.put(paths::join(paths::tasks(m, "p1"), "old"), makeTask("Rough", "", "todo").toJson());
        }
        c->updateProjectAndUserId("p1", "u1");
        QTRY_COMPARE(c->members()->count(), 3);
        QTRY_COMPARE(c->todoTasks()->count(), update ? 1 : 0);
        store.holdWrites(true);
        if (update)
            c->updateTask("", "2023/7/14", "", "Rough", "3D Design", "", 2, "2023/7/4", "todo", "", "Grind");
        else
            c->addNewTask("", "2023/7/14", "3D Design", "", 2, "2023/7/4", "", "Grind");
        QTRY_COMPARE(store.heldWrites(), 1);
        store.releaseWrite(0);
        QTRY_COMPARE(store.heldWrites(), 1); // the second member's write is on its way
        c.reset();
        store.releaseAll();
        QTest::qWait(20);
        QStringList written;
        for (const QString &m : members) {
            bool has = false;
            if (update)
                has = store.fieldsAt(paths::join(paths::tasks(m, "p1"), "old"))->string("taskTitle") == "Grind";
            for (int i = 0; i < 10; ++i)
                has = has
                      || store
                             .fieldsAt(paths::join(paths::tasks(m, "p1"),
                                                   QStringLiteral("doc%1").arg(i, 17, 10, QLatin1Char('0'))))
                             .has_value();
            if (has)
                written.append(m);
        }
        QCOMPARE(written, (QStringList{"u1", "u2"}));
        QCOMPARE(store.heldWrites(), 0);
        QVERIFY(snackBars.history().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTaskWrites)
#include "test_task_writes.moc"
