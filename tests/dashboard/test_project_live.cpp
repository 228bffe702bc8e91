// An open dashboard follows its copy while other windows (here a second store on the same
// workspace, as another process would be) change it.

#include "support/project_fixture.h"

#include <QCoroTimer>
#include <QSignalSpy>

using namespace orbel;
using namespace orbel::test;

namespace {

// Generous, for busy machines: the tests check that changes show, bench/live_update how fast.
constexpr int kShowsWithin = 20000;

// Passes every call to the workspace's store, counts the reads of some collections (a listing, a
// query, or a watch whose first report holds it all) and holds the answers of those reads while
// asked to.
class HeldReadStore final : public ForwardingStore {
public:
    HeldReadStore(DocumentStore &inner, QStringList collections)
        : ForwardingStore(inner), m_collections(std::move(collections))
    {
    }

    bool holding = false;
    QMap<QString, int> reads;
    int held = 0;

    QCoro::Task<QList<Document>> list(QString collection) override
    {
        const bool counted = note(collection);
        QList<Document> answer = co_await inner().list(collection);
        co_await release(counted);
        co_return answer;
    }
    QCoro::Task<QList<Document>> query(Query query) override
    {
        const bool counted = note(query.collection);
        QList<Document> answer = co_await inner().query(query);
        co_await release(counted);
        co_return answer;
    }
    QCoro::Task<CollectionRead> queryToFollow(Query query) override
    {
        const bool counted = note(query.collection);
        CollectionRead answer = co_await inner().queryToFollow(query);
        co_await release(counted);
        co_return answer;
    }
    std::unique_ptr<DocumentWatch> watch(QString path) override
    {
        note(path);
        return inner().watch(path);
    }

private:
    bool note(const QString &path)
    {
        if (!m_collections.contains(path))
            return false;
        ++reads[path];
        return true;
    }
    QCoro::Task<> release(bool counted)
    {
        if (!counted || !holding)
            co_return;
        ++held;
        while (holding)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        --held;
    }

    QStringList m_collections;
};

} // namespace

class TestProjectLive : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFixture> f;
    std::unique_ptr<LocalStore> other;

    QString pathOfTask(const QString &uid, const QString &title)
    {
        for (const Document &d : f->tasksOf(uid))
            if (d.string(QStringLiteral("taskTitle")) == title)
                return d.path();
        return {};
    }

private slots:
    void init()
    {
        f = std::make_unique<ProjectFixture>();
        f->seedProject();
        f->seedTask(makeTask("Frame", "Cut the frame", "todo"));
        f->seedTask(makeTask("Lens", "Grind the lens", "todo"));
        f->open(QStringLiteral("ada"));
        other = LocalStore::open(f->workspace.path());
        QCOMPARE(f->controller->todoTasks()->count(), 2);
    }

    // Another member's add, move, edit and delete each land in place: the rows already on show
    // are never taken away and put back, so open cards and the scroll position stay.
    void tasksFollowTheCopyRowByRow()
    {
        StoredEntriesModel &todo = *f->controller->todoTasks();
        StoredEntriesModel &inProgress = *f->controller->inProgressTasks();
        QSignalSpy removedFromTodo(&todo, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&todo, &QAbstractItemModel::modelReset);

        await(other->add(paths::tasks("ada", kProject), makeTask("Case", "Fit the case", "todo").toJson()));
        QTRY_COMPARE_WITH_TIMEOUT(todo.count(), 3, kShowsWithin);
        QCOMPARE(removedFromTodo.count(), 0);
        QCOMPARE(reset.count(), 0);
        // The new card sits where a reload puts it.
        const QStringList live = column(todo, "taskTitle");
        await(f->controller->getProjectTasks());
        QCOMPARE(column(todo, "taskTitle"), live);
        removedFromTodo.clear();

        const QString lens = pathOfTask("ada", "Lens");
        await(other->update(lens, {{"status", "inProgress"}}));
        QTRY_COMPARE_WITH_TIMEOUT(column(inProgress, "taskTitle"), QStringList({"Lens"}), kShowsWithin);
        QCOMPARE(removedFromTodo.count(), 1);
        QVERIFY(!column(todo, "taskTitle").contains("Lens"));

        QSignalSpy changed(&inProgress, &QAbstractItemModel::dataChanged);
        await(other->update(lens, {{"phase", "Polish"}}));
        QTRY_COMPARE_WITH_TIMEOUT(column(inProgress, "phase"), QStringList({"Polish"}), kShowsWithin);
        QCOMPARE(changed.count(), 1);

        await(other->remove(pathOfTask("ada", "Frame")));
        QTRY_COMPARE_WITH_TIMEOUT(todo.count(), 1, kShowsWithin);
        QCOMPARE(column(todo, "taskTitle"), QStringList({"Case"}));
        QCOMPARE(reset.count(), 0);
    }

    // Opening reads each list of the copy once, and what another window writes after those
    // reads, before the page has their answers, still reaches the lists. A note without "created"
    // stays out, as the read in that order leaves it out.
    void openingReadsEachListOnceAndMissesNothing()
    {
        const QString tasks = paths::tasks("ada", kProject), comments = paths::comments("ada", kProject),
                      assets = paths::assets("ada", kProject), members = paths::members("ada", kProject);
        const auto note = [](const char *text, std::optional<qint64> created) {
            Fields fields{{"type", "text"}, {"comment", text}, {"username", "Bob"}};
            if (created)
                fields.insert("created", Value::timestampMicros(*created));
            return fields;
        };
        await(other->add(comments, note("Dated", 100)));
        await(other->add(comments, note("Undated", std::nullopt)));

        HeldReadStore store(*f->local, {tasks, comments, assets, members});
        ProjectController controller(store, f->navigator, f->snackBars);
        store.holding = true;
        controller.updateProjectAndUserId(kProject, "ada");
        QTRY_COMPARE(store.held, 4);
        await(other->add(tasks, makeTask("Case", "Fit the case", "todo").toJson()));
        await(other->update(pathOfTask("ada", "Lens"), {{"status", "inProgress"}}));
        await(other->add(comments, note("Later", 200)));
        await(other->add(assets, {{"path", "https://example.com/sheet"}, {"pathName", "Sheet"}, {"created", "2026"}}));
        await(other->remove(paths::member("ada", kProject, "cy")));
        store.holding = false;

        QTRY_COMPARE_WITH_TIMEOUT(column(*controller.inProgressTasks(), "taskTitle"), QStringList{"Lens"},
                                  kShowsWithin);
        QTRY_COMPARE_WITH_TIMEOUT(controller.todoTasks()->count(), 2, kShowsWithin);
        QStringList todo = column(*controller.todoTasks(), "taskTitle");
        todo.sort();
        QCOMPARE(todo, (QStringList{"Case", "Frame"}));
        QTRY_COMPARE_WITH_TIMEOUT(column(*controller.comments(), "comment"), (QStringList{"Dated", "Later"}),
                                  kShowsWithin);
        QTRY_COMPARE_WITH_TIMEOUT(column(*controller.assets(), "pathName"), QStringList{"Sheet"}, kShowsWithin);
        QTRY_COMPARE_WITH_TIMEOUT(column(*controller.members(), "uid"), (QStringList{"ada", "bob"}), kShowsWithin);
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(column(*controller.comments(), "comment"), (QStringList{"Dated", "Later"}));
        for (const QString &collection : {tasks, comments, assets, members})
            QCOMPARE(store.reads.value(collection), 1);

        // And they go on following.
        await(other->remove(pathOfTask("ada", "Frame")));
        QTRY_COMPARE_WITH_TIMEOUT(column(*controller.todoTasks(), "taskTitle"), QStringList{"Case"}, kShowsWithin);
        await(other->add(comments, note("Undated later", std::nullopt)));
        QTRY_COMPARE_WITH_TIMEOUT(column(*controller.comments(), "comment"),
                                  (QStringList{"Dated", "Later", "Undated later"}), kShowsWithin);
        QCOMPARE(store.reads.value(tasks), 1);
    }

    // A read of the tasks that fails does not leave a followed board empty: the watch reads the
    // copy itself.
    void aFailedTaskReadIsMadeUpByTheWatch()
    {
        f->store.failUnder("list", paths::tasks("ada", kProject));
        f->controller->getProjectTasks();
        QCOMPARE(f->controller->todoTasks()->count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f->controller->todoTasks()->count(), 2, kShowsWithin);
        QVERIFY(!f->controller->projectLoadFailed());
        f->store.failNothing();
        await(other->add(paths::tasks("ada", kProject), makeTask("Case", "Fit the case", "todo").toJson()));
        QTRY_COMPARE_WITH_TIMEOUT(f->controller->todoTasks()->count(), 3, kShowsWithin);
    }

    // What this window writes shows once: the row it put up before the store answered becomes
    // the stored one, it is not joined by a second.
    void ownWritesShowOnce()
    {
        await(f->controller->runAddNewComment("Ready to cut", QDateTime::currentDateTimeUtc(), "Ada"));
        await(f->controller->runAddNewAsset("https://example.com/sheet", "Sheet"));
        // Wait for the watches to have seen both writes: the rows carry the stored ids.
        QTRY_VERIFY_WITH_TIMEOUT(!f->controller->comments()->documents().value(0).id().isEmpty(), kShowsWithin);
        QTRY_VERIFY_WITH_TIMEOUT(!f->controller->assets()->documents().value(0).id().isEmpty(), kShowsWithin);
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(column(*f->controller->comments(), "comment"), QStringList({"Ready to cut"}));
        QCOMPARE(column(*f->controller->assets(), "pathName"), QStringList({"Sheet"}));
    }

    // Notes keep the order a reload gives: comments oldest first, assets newest first.
    void notesTakeTheirPlaceInOrder()
    {
        const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
        for (const auto &[text, when] :
             {std::pair{"second", noon}, std::pair{"first", noon.addSecs(-60)}, std::pair{"third", noon.addSecs(60)}})
            await(other->add(
                paths::comments("ada", kProject),
                {{"type", "text"}, {"comment", text}, {"username", "Bob"}, {"created", Value::timestamp(when)}}));
        QTRY_COMPARE_WITH_TIMEOUT(column(*f->controller->comments(), "comment"),
                                  QStringList({"first", "second", "third"}), kShowsWithin);

        for (const auto &[name, created] :
             {std::pair{"b", "2026-03-02 12:00:00"}, std::pair{"a", "2026-03-02 11:00:00"},
              std::pair{"c", "2026-03-02 13:00:00"}})
            await(other->add(
                paths::assets("ada", kProject),
                {{"path", QStringLiteral("https://example.com/") + name}, {"pathName", name}, {"created", created}}));
        QTRY_COMPARE_WITH_TIMEOUT(column(*f->controller->assets(), "pathName"), QStringList({"c", "b", "a"}),
                                  kShowsWithin);
        await(f->controller->getProjectAssets());
        QCOMPARE(column(*f->controller->assets(), "pathName"), QStringList({"c", "b", "a"}));
    }

    // The header, the members and the users follow too; a header another program left without a key does
    // not blank the one on show.
    void headerAndMembersFollow()
    {
        await(other->update(paths::project("ada", kProject), {{"lead", "Cy"}}));
        QTRY_COMPARE_WITH_TIMEOUT(f->controller->project().value("lead").toString(), QString("Cy"), kShowsWithin);

        await(other->set(paths::project("ada", kProject), {{"title", "Lens"}}));
        QTest::qWait(3 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(f->controller->project().value("lead").toString(), QString("Cy"));

        await(other->remove(paths::member("ada", kProject, "cy")));
        QTRY_COMPARE_WITH_TIMEOUT(column(*f->controller->members(), "uid"), QStringList({"ada", "bob"}), kShowsWithin);
    }

    // Another project opened on the same controller stops the former one's changes from landing.
    void otherProjectLeavesTheFormerBehind()
    {
        f->controller->updateProjectAndUserId(QStringLiteral("proj0000000000000002"), QStringLiteral("ada"));
        await(other->add(paths::tasks("ada", kProject), makeTask("Late", "From before", "todo").toJson()));
        QTest::qWait(3 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(f->controller->todoTasks()->count(), 0);
    }

    // Another member moves or deletes a task, and before that reaches this board the task is
    // edited, moved or deleted here: the change is refused with a message, no copy is written,
    // and the board shows the task as it is now.
    void staleBoardWritesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("deletedElsewhere");
        for (const char *operation : {"edit", "move", "delete"}) {
            QTest::addRow("%s a task moved elsewhere", operation) << QString(operation) << false;
            QTest::addRow("%s a task deleted elsewhere", operation) << QString(operation) << true;
        }
    }
    void staleBoardWritesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(bool, deletedElsewhere);
        // The other member's change reaches every copy at once, before this board can see it.
        for (const QString &uid : kMembers) {
            const QString path = pathOfTask(uid, "Lens");
            if (deletedElsewhere)
                await(other->remove(path));
            else
                await(other->update(path, {{"status", "completed"}}));
        }
        const auto before = [&] {
            QList<QList<Document>> copies;
            for (const QString &uid : kMembers)
                copies.append(f->tasksOf(uid));
            return copies;
        }();
        const Task shown = makeTask("Lens", "Grind the lens", "todo");
        if (operation == "edit")
            f->controller->updateTask("", shown.endDate, shown.taskDescription, shown.taskTitle, "Polish", shown.pilot,
                                      2, shown.startDate, "todo", shown.taskDescription, shown.taskTitle);
        else if (operation == "move")
            f->controller->addToInProgress("", shown.endDate, shown.phase, shown.pilot, 2, shown.startDate, "todo",
                                           shown.taskDescription, shown.taskTitle);
        else
            f->controller->deleteProjectTask("todo", shown.taskDescription, shown.taskTitle);

        QTRY_COMPARE(f->snacks(SnackBars::Error), QStringList{"This task was changed by another member"});
        QVERIFY(f->snacks(SnackBars::Success).isEmpty());
        QTest::qWait(2 * LocalWatchHub::PollIntervalMs);
        for (int m = 0; m < kMembers.size(); ++m)
            QCOMPARE(f->tasksOf(kMembers.at(m)), before.at(m));
        QTRY_COMPARE(column(*f->controller->todoTasks(), "taskTitle"), QStringList{"Frame"});
        QCOMPARE(column(*f->controller->inProgressTasks(), "taskTitle"), QStringList());
        QCOMPARE(column(*f->controller->completedTasks(), "taskTitle"),
                 deletedElsewhere ? QStringList() : QStringList{"Lens"});
    }
};

QTEST_GUILESS_MAIN(TestProjectLive)
#include "test_project_live.moc"
