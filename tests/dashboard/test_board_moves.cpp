// Moving a task card to another column by dragging or by keys: which operation a move starts,
// and that it is the actions menu's own, reaching every member's copy.
#include "controllers/dashboard/board_moves.h"
#include "support/project_fixture.h"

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

// The card's values as the board hands them over: the row's roles of the task's keys.
Task cardOf(const StoredEntriesModel &list, const QString &title)
{
    const QHash<int, QByteArray> roles = list.roleNames();
    for (int row = 0; row < list.count(); ++row) {
        const auto role = [&](const char *name) { return list.data(list.index(row), roles.key(name)); };
        if (role("taskTitle").toString() != title)
            continue;
        Task card;
        card.taskTitle = role("taskTitle").toString();
        card.phase = role("phase").toString();
        card.taskDescription = role("taskDescription").toString();
        card.pilot = role("pilot").toString();
        card.copilot = role("copilot").toString();
        card.startDate = role("startDate").toString();
        card.endDate = role("endDate").toString();
        card.status = role("status").toString();
        card.priorityLevel = role("priorityLevel").toLongLong();
        return card;
    }
    return {};
}

bool moveCard(ProjectController *controller, const Task &card, const QString &column)
{
    return BoardMoves().moveToColumn(controller, column, card.copilot, card.endDate, card.phase, card.pilot,
                                     int(card.priorityLevel), card.startDate, card.status, card.taskDescription,
                                     card.taskTitle);
}

using StoreDelay = std::function<std::chrono::milliseconds(const QString &operation, const QString &path)>;

// The card "Grind" of a project of three members taken from to-do to in progress and on to
// completed at once, as Ctrl+Right twice does, with the store's calls held back as `delay` says;
// `between` runs after the first move. Whether both moves started.
bool moveGrindTwice(ProjectFixture &f, const StoreDelay &delay, const std::function<void()> &between = {})
{
    f.seedProject();
    f.seedTask(makeTask("Grind", "Both sides", "todo"));
    f.open();
    ProjectController &c = *f.controller;
    if (delay)
        f.store.delayWhen(delay);
    if (!moveCard(&c, cardOf(*c.todoTasks(), "Grind"), "inProgress"))
        return false;
    if (between)
        between();
    return moveCard(&c, cardOf(*c.inProgressTasks(), "Grind"), "completed");
}

// Every update held back a while, as a network's answers are.
std::chrono::milliseconds slowUpdates(const QString &operation, const QString &)
{
    using namespace std::chrono_literals;
    return operation == "update" ? 150ms : 0ms;
}

} // namespace

class TestBoardMoves : public QObject {
    Q_OBJECT
private slots:
    void moveOperation_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("operation");
        QTest::newRow("todo to in progress") << "todo"
                                             << "inProgress"
                                             << "addToInProgress";
        QTest::newRow("todo to completed") << "todo"
                                           << "completed"
                                           << "addToCompleted";
        QTest::newRow("in progress to todo") << "inProgress"
                                             << "todo"
                                             << "addToTodo";
        QTest::newRow("in progress to completed") << "inProgress"
                                                  << "completed"
                                                  << "addToCompleted";
        QTest::newRow("completed to todo") << "completed"
                                           << "todo"
                                           << "addToTodo";
        QTest::newRow("completed to in progress") << "completed"
                                                  << "inProgress"
                                                  << "addToInProgress";
        QTest::newRow("todo onto its own column") << "todo"
                                                  << "todo"
                                                  << "";
        QTest::newRow("in progress onto its own column") << "inProgress"
                                                         << "inProgress"
                                                         << "";
        QTest::newRow("completed onto its own column") << "completed"
                                                       << "completed"
                                                       << "";
        // Any other stored status sits in the completed column, as the lists sort them.
        QTest::newRow("odd status to todo") << "blocked"
                                            << "todo"
                                            << "addToTodo";
        QTest::newRow("odd status onto the completed column") << "blocked"
                                                              << "completed"
                                                              << "";
        QTest::newRow("empty status onto the completed column") << ""
                                                                << "completed"
                                                                << "";
        QTest::newRow("status in other case is not todo") << "Todo"
                                                          << "todo"
                                                          << "addToTodo";
        QTest::newRow("no column") << "todo"
                                   << ""
                                   << "";
        QTest::newRow("no such column") << "todo"
                                        << "done"
                                        << "";
    }
    void moveOperation()
    {
        QFETCH(QString, status);
        QFETCH(QString, column);
        QFETCH(QString, operation);
        QCOMPARE(dashboard::moveOperationTo(status, column), operation);
    }

    void columnBeside_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("beside");
        QTest::newRow("right of todo") << "todo" << 1 << "inProgress";
        QTest::newRow("right of in progress") << "inProgress" << 1 << "completed";
        QTest::newRow("right of completed") << "completed" << 1 << "";
        QTest::newRow("left of completed") << "completed" << -1 << "inProgress";
        QTest::newRow("left of in progress") << "inProgress" << -1 << "todo";
        QTest::newRow("left of todo") << "todo" << -1 << "";
        QTest::newRow("no such column") << "done" << 1 << "";
    }
    void columnBeside()
    {
        QFETCH(QString, column);
        QFETCH(int, step);
        QFETCH(QString, beside);
        QCOMPARE(dashboard::columnBeside(column, step), beside);
    }

    // A card taken across the board moves at once in the lists, to the end of the target
    // column, and every member's copy gets the new status; its other fields stay.
    void aMoveReachesEveryCopy()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "Both sides", "todo"));
        f.seedTask(makeTask("Polish", "", "completed"));
        f.open();
        ProjectController &c = *f.controller;
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});

        QVERIFY(moveCard(&c, cardOf(*c.todoTasks(), "Grind"), "completed"));
        QCOMPARE(c.todoTasks()->count(), 0);
        QCOMPARE(column(*c.completedTasks(), "taskTitle"), (QStringList{"Polish", "Grind"}));
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"completed"});
        for (const Document &stored : f.tasksOf(kMembers.last()))
            if (stored.string("taskTitle") == "Grind")
                QCOMPARE(stored.fields, makeTask("Grind", "Both sides", "completed").toJson());

        // Back to the middle column from the one it is in now.
        QVERIFY(moveCard(&c, cardOf(*c.completedTasks(), "Grind"), "inProgress"));
        QCOMPARE(column(*c.inProgressTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(column(*c.completedTasks(), "taskTitle"), QStringList{"Polish"});
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"inProgress"});
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
    }

    // A second move of a card while its first is still being written (Ctrl+Right twice) waits
    // for the first: it is not taken for another member's change, and the copies end where the
    // card does.
    void aMoveMadeWhileTheLastIsWrittenFollowsIt()
    {
        ProjectFixture f;
        // From the second move on the card stays where it was taken: the copy's report of the
        // first write, which comes after, does not take it back for a moment.
        int shownBack = 0;
        QVERIFY(moveGrindTwice(f, {}, [&] {
            QObject::connect(f.controller->inProgressTasks(), &QAbstractItemModel::rowsInserted, f.controller.get(),
                             [&] { ++shownBack; });
        }));
        ProjectController &c = *f.controller;
        QCOMPARE(column(*c.completedTasks(), "taskTitle"), QStringList{"Grind"});
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"completed"});
        QTRY_VERIFY(!c.isTaskUpdating());
        QTest::qWait(400); // the copy's reports of both writes have come in
        QCOMPARE(f.snacks(SnackBars::Error), QStringList{});
        QCOMPARE(column(*c.completedTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(c.todoTasks()->count() + c.inProgressTasks()->count(), 0);
        QCOMPARE(shownBack, 0);
    }

    // The same where a move's update takes its time to land, as a network's does: the second
    // move's check of the copy waits for the first's update instead of finding the card where it
    // was and taking that for another member's change.
    void aSecondMoveIsNotCheckedBeforeTheFirstHasLanded()
    {
        ProjectFixture f;
        QVERIFY(moveGrindTwice(f, slowUpdates));
        ProjectController &c = *f.controller;
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"completed"});
        QTest::qWait(300);
        QCOMPARE(f.snacks(SnackBars::Error), QStringList{});
        QCOMPARE(column(*c.completedTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(c.todoTasks()->count() + c.inProgressTasks()->count(), 0);
    }

    // A page that leaves while the second move waits for the first to land: the first's
    // updates still land everywhere, the waiting move writes nothing, and nothing touches the
    // controller that is gone.
    void aPageLeavingWhileASecondMoveWaits()
    {
        ProjectFixture f;
        QVERIFY(moveGrindTwice(f, slowUpdates));
        QTRY_VERIFY(f.store.paths("update").size() == kMembers.size());
        f.controller.reset();
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"inProgress"});
        QTest::qWait(300);
        QCOMPARE(f.store.paths("update").size(), kMembers.size());
        for (const QString &uid : kMembers)
            QCOMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"inProgress"});
    }

    // Another member's move of the card while its second move here is still being written to
    // the other copies: it shows on this board as it comes, since only this program's own earlier
    // column is passed over.
    void anotherMembersMoveDuringADoubleMoveShows()
    {
        using namespace std::chrono_literals;
        ProjectFixture f;
        // The signed-in member's copy is written first; finding the task in the others' takes time.
        QVERIFY(moveGrindTwice(f, [](const QString &operation, const QString &path) {
            return operation == "query" && !path.startsWith(paths::tasks("ada", kProject)) ? 150ms : 0ms;
        }));
        ProjectController &c = *f.controller;
        QTRY_COMPARE(statusesIn(f.tasksOf("ada"), "Grind"), QStringList{"completed"});
        QVERIFY(statusesIn(f.tasksOf("cy"), "Grind") != QStringList{"completed"}); // the move is under way
        const Document stored = f.tasksOf("ada").first();
        await(f.local->update(stored.path(), Fields{{"status", "todo"}}));
        QTRY_COMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});
        for (const QString &uid : {QStringLiteral("bob"), QStringLiteral("cy")})
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Grind"), QStringList{"completed"});
        QTest::qWait(200);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(c.inProgressTasks()->count() + c.completedTasks()->count(), 0);
    }

    // A drop on the card's own column, or a card without a controller, starts nothing.
    void noMoveWritesNothing()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "", "todo"));
        f.open();
        ProjectController &c = *f.controller;
        f.store.clearCalls();
        QVERIFY(!moveCard(&c, cardOf(*c.todoTasks(), "Grind"), "todo"));
        QVERIFY(!moveCard(nullptr, cardOf(*c.todoTasks(), "Grind"), "completed"));
        QVERIFY(!moveCard(&c, cardOf(*c.todoTasks(), "Grind"), "elsewhere"));
        QTest::qWait(50);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});
        QVERIFY(f.store.calls().isEmpty());
    }

    // A task stored with a status of its own sits in the completed column; taken to todo, it
    // leaves that column, as "Add to Todo" of its menu does.
    void oddStatusLeavesTheCompletedColumn()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Waiting", "", "blocked"));
        f.open();
        ProjectController &c = *f.controller;
        QCOMPARE(column(*c.completedTasks(), "taskTitle"), QStringList{"Waiting"});
        QVERIFY(moveCard(&c, cardOf(*c.completedTasks(), "Waiting"), "todo"));
        QCOMPARE(c.completedTasks()->count(), 0);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Waiting"});
        for (const QString &uid : kMembers)
            QTRY_COMPARE(statusesIn(f.tasksOf(uid), "Waiting"), QStringList{"todo"});
    }
};

QTEST_GUILESS_MAIN(TestBoardMoves)
#include "test_board_moves.moc"
