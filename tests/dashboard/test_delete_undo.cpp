// Undoing the deletion of a task or an asset from the snack bar that offers it: the entries come
// back in the list where they stood, and every member's copy gets back the very documents it lost.
#include "support/fake_document_store.h"
#include "support/project_fixture.h"

using namespace orbel;
using namespace orbel::test;

namespace {

// Every document of one collection in every member's copy, as "path fields", sorted.
QStringList everyCopy(ProjectFixture &f, QString (*collection)(const QString &, const QString &))
{
    QStringList out;
    for (const QString &uid : kMembers)
        for (const Document &d : f.stored(collection(uid, kProject))) {
            QStringList fields;
            for (const QString &key : d.fields.keys()) {
                const auto v = d.value(key);
                fields.append(key + "=" + (v->isInteger() ? QString::number(v->toInteger()) : v->toString()));
            }
            out.append(d.path() + " " + fields.join(","));
        }
    out.sort();
    return out;
}

bool noCopyHolds(ProjectFixture &f, QString (*collection)(const QString &, const QString &), const QString &key,
                 const QString &value)
{
    for (const QString &uid : kMembers)
        for (const Document &d : f.stored(collection(uid, kProject)))
            if (d.string(key) == value)
                return false;
    return true;
}

// A board on the in-memory store whose writes can be held back: one task "Grind" in the copy of
// every member of `uids`, the first one's copy open.
struct HeldBoard {
    explicit HeldBoard(const QStringList &uids)
    {
        for (const QString &uid : uids) {
            store.put(paths::project(uid, "p1"), {{"title", "t"}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
            for (const QString &member : uids)
                store.put(paths::member(uid, "p1", member), memberFields(member, member.toUpper()));
            store.put(taskPath(uid), taskFields);
        }
        controller->updateProjectAndUserId("p1", uids.first());
        QTRY_COMPARE(controller->todoTasks()->count(), 1);
        QTRY_COMPARE(controller->members()->count(), uids.size());
    }
    QString taskPath(const QString &uid) const { return paths::join(paths::tasks(uid, "p1"), "t1"); }
    QStringList snacks(SnackBars::Kind kind) const
    {
        QStringList out;
        for (const auto &shown : snackBars.history())
            if (shown.kind == kind)
                out.append(shown.title);
        return out;
    }

    const Fields taskFields = makeTask("Grind", "d", "todo").toJson();
    FakeDocumentStore store;
    Navigator navigator;
    SnackBars snackBars;
    std::unique_ptr<ProjectController> controller = std::make_unique<ProjectController>(store, navigator, snackBars);
};

void undo(SnackBars &snackBars)
{
    snackBars.triggerAction(snackBars.pendingActionId());
}

} // namespace

class TestDeleteUndo : public QObject {
    Q_OBJECT
private slots:
    // Both tasks of one title and description go and come back together, in their places.
    void undoPutsTasksBackEverywhere()
    {
        ProjectFixture f;
        f.seedProject();
        for (const char *title : {"Keep", "Twin", "Twin", "Last"})
            f.seedTask(makeTask(title, "same", "todo"));
        f.open();
        ProjectController &c = *f.controller;
        const QStringList rows = column(*c.todoTasks(), "taskTitle");
        const QStringList before = everyCopy(f, paths::tasks);
        QCOMPARE(before.size(), 12);

        c.deleteProjectTask("todo", "same", "Twin");
        QCOMPARE(c.todoTasks()->count(), 2);
        QTRY_VERIFY(f.snackBars.pendingActionId() != 0);
        QCOMPARE(f.snackBars.history().last().title, QStringLiteral("Task deleted"));
        QCOMPARE(f.snackBars.history().last().action, QStringLiteral("Undo"));
        QVERIFY(f.snackBars.pendingActionId() != 0);
        QTRY_VERIFY(noCopyHolds(f, paths::tasks, "taskTitle", "Twin"));

        undo(f.snackBars);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), rows);
        QCOMPARE(f.snackBars.pendingActionId(), 0);
        QTRY_COMPARE(everyCopy(f, paths::tasks), before);
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
    }

    // Undo pressed while the deletion's removals are still on their way: nothing is written
    // back before they have answered, so a late removal cannot take the task away again.
    void undoWaitsForTheRemovals()
    {
        HeldBoard b({"u1"});
        ProjectController &c = *b.controller;
        b.store.holdWrites(true);
        c.deleteProjectTask("todo", "d", "Grind");
        QTRY_COMPARE(b.store.heldWrites(), 1); // the removal
        QVERIFY(b.snackBars.pendingActionId() != 0);
        undo(b.snackBars);
        QCOMPARE(c.todoTasks()->count(), 1);
        QTest::qWait(50);
        QCOMPARE(b.store.heldWrites(), 1);
        b.store.releaseWrite(0);
        QTRY_VERIFY(!b.store.fieldsAt(b.taskPath("u1")));
        QTRY_COMPARE(b.store.heldWrites(), 1); // the write back
        b.store.releaseWrite(1);
        QTRY_COMPARE(b.store.fieldsAt(b.taskPath("u1")), std::optional<Fields>(b.taskFields));
    }

    // The page goes while the removals are held: its snack bar's Undo does nothing any more, and
    // the removals handed to the store still land.
    void controllerReleasedBeforeUndo()
    {
        HeldBoard b({"u1"});
        b.store.holdWrites(true);
        b.controller->deleteProjectTask("todo", "d", "Grind");
        QTRY_COMPARE(b.store.heldWrites(), 1);
        const int bar = b.snackBars.pendingActionId();
        QVERIFY(bar != 0);
        b.controller.reset();
        b.snackBars.triggerAction(bar);
        b.store.releaseAll();
        QTRY_VERIFY(!b.store.fieldsAt(b.taskPath("u1")));
        QTest::qWait(50);
        QCOMPARE(b.store.heldWrites(), 0);
        QVERIFY(!b.store.fieldsAt(b.taskPath("u1")));
        QCOMPARE(b.snackBars.history().size(), 1);
    }

    // The page goes while Undo waits for the removals, or while it writes the copies back: it
    // stops there quietly, and a write already handed to the store lands.
    void controllerReleasedDuringUndo_data()
    {
        QTest::addColumn<int>("releasedBeforeGone");
        QTest::addColumn<QStringList>("restored");
        QTest::newRow("waiting for the removals") << 0 << QStringList();
        QTest::newRow("writing the first copy back") << 2 << QStringList{"u1"};
    }
    void controllerReleasedDuringUndo()
    {
        QFETCH(int, releasedBeforeGone);
        QFETCH(QStringList, restored);
        HeldBoard b({"u1", "u2"});
        b.store.holdWrites(true);
        b.controller->deleteProjectTask("todo", "d", "Grind");
        QTRY_COMPARE(b.store.heldWrites(), 2); // one removal per copy
        undo(b.snackBars);
        for (int i = 0; i < releasedBeforeGone; ++i)
            b.store.releaseWrite(i);
        if (releasedBeforeGone > 0)
            QTRY_COMPARE(b.store.heldWrites(), 1); // the first copy's write back
        b.controller.reset();
        b.store.releaseAll();
        QTRY_COMPARE(b.store.fieldsAt(b.taskPath("u1")).has_value(), restored.contains("u1"));
        QTest::qWait(50);
        QCOMPARE(b.store.heldWrites(), 0); // nothing more was asked
        for (const QString &uid : {QStringLiteral("u1"), QStringLiteral("u2")})
            QCOMPARE(b.store.fieldsAt(b.taskPath(uid)).has_value(), restored.contains(uid));
        QVERIFY(b.snacks(SnackBars::Error).isEmpty());
    }

    // The action belongs to its bar: once another snack bar has replaced it, or once it has run,
    // pressing it does nothing.
    void undoOnlyWhileItsBarShows()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "", "todo"));
        f.seedTask(makeTask("Polish", "", "todo"));
        f.open();
        ProjectController &c = *f.controller;
        c.deleteProjectTask("todo", "", "Grind");
        QTRY_VERIFY(f.snackBars.pendingActionId() != 0);
        const int first = f.snackBars.pendingActionId();
        f.snackBars.getSuccessSnackBar("task added successfully");
        f.snackBars.triggerAction(first);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Polish"});
        QTRY_VERIFY(noCopyHolds(f, paths::tasks, "taskTitle", "Grind"));

        c.deleteProjectTask("todo", "", "Polish");
        QTRY_VERIFY(f.snackBars.pendingActionId() != 0);
        const int second = f.snackBars.pendingActionId();
        QVERIFY(second != first);
        f.snackBars.dropAction(first); // an older bar going away leaves the newer one's action
        QCOMPARE(f.snackBars.pendingActionId(), second);
        QTRY_VERIFY(noCopyHolds(f, paths::tasks, "taskTitle", "Polish"));
        f.store.clearCalls();
        f.snackBars.triggerAction(second);
        f.snackBars.triggerAction(second);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Polish"});
        QTRY_COMPARE(f.store.paths("set").size(), kMembers.size());
        QTest::qWait(50);
        QCOMPARE(f.store.paths("set").size(), kMembers.size());
        f.snackBars.dropAction(second);
        QCOMPARE(f.snackBars.pendingActionId(), 0);
    }

    // An asset comes back with its "created" of each copy; the edit form's own deletion offers
    // nothing to undo.
    void undoPutsAssetsBackEverywhere()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        ProjectController &c = *f.controller;
        qint64 now = 1700000000000;
        c.setClock([&now] { return now += 1000; });
        await(c.runAddNewAsset("https://example.com/a", "A"));
        await(c.runAddNewAsset("https://example.com/b", "B"));
        await(c.runAddNewAsset("https://example.com/c", "C"));
        const QStringList rows = column(*c.assets(), "pathName");
        QCOMPARE(rows, (QStringList{"C", "B", "A"}));
        const QStringList before = everyCopy(f, paths::assets);

        c.deleteProjectAssetWithUndo("https://example.com/b");
        QCOMPARE(column(*c.assets(), "pathName"), (QStringList{"C", "A"}));
        QCOMPARE(f.snackBars.history().last().title, QStringLiteral("Asset deleted"));
        QTRY_VERIFY(noCopyHolds(f, paths::assets, "pathName", "B"));
        undo(f.snackBars);
        QCOMPARE(column(*c.assets(), "pathName"), rows);
        QTRY_COMPARE(everyCopy(f, paths::assets), before);

        const int shownBefore = f.snackBars.history().size();
        await(c.runDeleteProjectAsset("https://example.com/a"));
        QCOMPARE(f.snackBars.history().size(), shownBefore);
        QCOMPARE(f.snackBars.pendingActionId(), 0);
    }

    // Writing a copy back fails: the error snack bar says so; the list keeps the entry.
    void aFailedUndoIsReported()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "", "todo"));
        f.open();
        ProjectController &c = *f.controller;
        c.deleteProjectTask("todo", "", "Grind");
        QTRY_VERIFY(noCopyHolds(f, paths::tasks, "taskTitle", "Grind"));
        f.store.failUnder("set", paths::tasks(kMembers.at(1), kProject));
        undo(f.snackBars);
        QTRY_COMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(statusOf(f, kMembers.at(0)), QStringList{"todo"});
        QCOMPARE(statusOf(f, kMembers.at(2)), QStringList());
    }

private:
    static QStringList statusOf(ProjectFixture &f, const QString &uid) { return column(f.tasksOf(uid), "status"); }
};

QTEST_GUILESS_MAIN(TestDeleteUndo)
#include "test_delete_undo.moc"
