// ProjectController's state and reads: opening a project fills every list from the open copy.
#include "support/fake_document_store.h"
#include "support/project_fixture.h"

#include <QSignalSpy>

using namespace orbel;
using namespace orbel::test;

class TestProjectController : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty()
    {
        ProjectFixture f;
        ProjectController &c = *f.controller;
        QVERIFY(c.project().isEmpty());
        QVERIFY(!c.isFileUploading() && !c.isUploadFinishing() && !c.isTaskUpdating() && !c.isMembersUpdating());
        for (auto *list :
             {c.comments(), c.assets(), c.users(), c.members(), c.todoTasks(), c.inProgressTasks(), c.completedTasks()})
            QCOMPARE(list->count(), 0);
        QCOMPARE(c.uploadProgress(), 0.0);
        QCOMPARE(c.userId(), QString());
        QCOMPARE(c.projectId(), QString());
        QCOMPARE(c.storageApp(), nullptr);
    }

    void openingFillsEveryList()
    {
        ProjectFixture f;
        f.seedProject();
        const QString ada = kMembers.first();
        f.seedTask(makeTask("Grind", "", "todo"), {ada});
        f.seedTask(makeTask("Polish", "", "inProgress"), {ada});
        f.seedTask(makeTask("Coat", "", "completed"), {ada});
        f.seedTask(makeTask("Mount", "", "Completed"), {ada});
        f.seedTask(makeTask("Ship", "", "done"), {ada});
        Fields noStatus = makeTask("Test", "", "").toJson();
        noStatus.remove("status");
        await(f.local->add(paths::tasks(ada, kProject), noStatus));
        for (qint64 t : {300, 100, 200})
            await(f.local->add(paths::comments(ada, kProject), {{"type", "text"},
                                                                {"comment", QString::number(t)},
                                                                {"username", "Ada"},
                                                                {"created", Value::timestampMicros(t)}}));
        for (const char *created : {"1690000002", "1690000009", "1690000005"})
            await(f.local->add(paths::assets(ada, kProject),
                               {{"type", Value::null()}, {"path", created}, {"pathName", "n"}, {"created", created}}));
        // Another member's copy is never read.
        await(f.local->add(paths::tasks("bob", kProject), makeTask("Bob's own", "", "todo").toJson()));

        ProjectController &c = *f.controller;
        QSignalSpy whole(&c, &ProjectController::changed);
        QSignalSpy ids(&c, &ProjectController::projectIdChanged);
        c.updateProjectAndUserId(kProject, ada);
        QCOMPARE(c.userId(), ada);
        QCOMPARE(c.projectId(), kProject);
        QCOMPARE(ids.size(), 1);
        QTRY_COMPARE(c.project(),
                     (QVariantMap{{"title", "Lens"}, {"subtitle", "A new lens"}, {"lead", "Ada"}, {"copilot", "Bob"}}));
        QVERIFY(!whole.isEmpty());
        QTRY_COMPARE(c.completedTasks()->count(), 4);
        QTRY_COMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"Grind"});
        QCOMPARE(column(*c.inProgressTasks(), "taskTitle"), QStringList{"Polish"});
        QStringList completed = column(*c.completedTasks(), "taskTitle");
        completed.sort();
        QCOMPARE(completed, (QStringList{"Coat", "Mount", "Ship", "Test"}));
        QTRY_COMPARE(column(*c.comments(), "comment"), (QStringList{"100", "200", "300"}));
        QTRY_COMPARE(column(*c.assets(), "created"), (QStringList{"1690000009", "1690000005", "1690000002"}));
        QTRY_COMPARE(column(*c.members(), "uid"), kMembers);
        QTRY_COMPARE(c.users()->count(), 3);
        // Rows are read by stored key; an absent key gives no value.
        QCOMPARE(c.todoTasks()->value(0, "taskTitle").toString(), QStringLiteral("Grind"));
        QCOMPARE(c.todoTasks()->value(0, "priorityLevel").toLongLong(), 2);
        QVERIFY(!c.todoTasks()->value(0, "filename").isValid());
        QVERIFY(f.snackBars.history().isEmpty());
    }

    void missingOrIncompleteHeader_data()
    {
        QTest::addColumn<bool>("documentExists");
        QTest::newRow("no project document") << false;
        QTest::newRow("header lacks a key") << true;
    }
    void missingOrIncompleteHeader()
    {
        QFETCH(bool, documentExists);
        ProjectFixture f;
        f.seedProject();
        const QString ada = kMembers.first();
        f.seedTask(makeTask("Grind", "", "todo"), {ada});
        if (documentExists)
            await(f.local->set(
                paths::project(ada, kProject),
                {{"projectId", kProject}, {"title", "Lens"}, {"subtitle", "A new lens"}, {"lead", "Ada"}}));
        else
            await(f.local->remove(paths::project(ada, kProject)));
        f.controller->updateProjectAndUserId(kProject, ada);
        QTRY_COMPARE(f.controller->users()->count(), 3);
        if (documentExists) {
            QTRY_COMPARE(f.controller->todoTasks()->count(), 1);
            QTRY_COMPARE(f.controller->members()->count(), 3);
        } else {
            QTest::qWait(50);
            QCOMPARE(f.controller->todoTasks()->count(), 0);
            QCOMPARE(f.controller->members()->count(), 0);
            QCOMPARE(f.store.paths("list"), QStringList{paths::users()});
        }
        QVERIFY(f.controller->project().isEmpty());
        QVERIFY(f.controller->projectLoadFailed());
        QVERIFY(f.snackBars.history().isEmpty());

        // Trying again once the header is whole loads it and clears the failure.
        await(f.local->set(paths::project(ada, kProject), {{"projectId", kProject},
                                                           {"title", "Lens"},
                                                           {"subtitle", "A new lens"},
                                                           {"lead", "Ada"},
                                                           {"copilot", "Bob"}}));
        f.controller->updateProjectAndUserId(kProject, ada);
        QTRY_COMPARE(f.controller->project().value("copilot").toString(), QStringLiteral("Bob"));
        QVERIFY(!f.controller->projectLoadFailed());
    }

    void failedHeaderReadIsReported()
    {
        ProjectFixture f;
        f.seedProject();
        f.store.failUnder(QStringLiteral("get"), paths::project(kMembers.first(), kProject));
        f.controller->updateProjectAndUserId(kProject, kMembers.first());
        QTRY_VERIFY(f.controller->projectLoadFailed());
        QVERIFY(f.controller->project().isEmpty());
        QVERIFY(f.snackBars.history().isEmpty());
    }

    // Two reads of one list on their way at once: the list holds the answer of the read started
    // last, whatever order the answers come in, and each task once.
    void overlappingReadsKeepTheLatestAnswer_data()
    {
        QTest::addColumn<bool>("laterAnswersFirst");
        QTest::newRow("answers in order") << false;
        QTest::newRow("later read answers first") << true;
    }
    void overlappingReadsKeepTheLatestAnswer()
    {
        QFETCH(bool, laterAnswersFirst);
        FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        ProjectController c(store, navigator, snackBars);
        store.put(paths::project("u1", "p1"), {{"title", "t"}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
        store.put(paths::join(paths::tasks("u1", "p1"), "t1"), makeTask("One", "", "todo").toJson());
        c.updateProjectAndUserId("p1", "u1");
        QTRY_COMPARE(c.todoTasks()->count(), 1);

        store.holdListings(true);
        const int first = store.heldListings();
        c.getProjectTasks();
        store.put(paths::join(paths::tasks("u1", "p1"), "t2"), makeTask("Two", "", "todo").toJson());
        c.getProjectTasks();
        QCOMPARE(store.heldListings(), first + 2);
        QCOMPARE(c.todoTasks()->count(), 0); // emptied as each read starts
        const int earlier = first, later = first + 1;
        store.releaseListing(laterAnswersFirst ? later : earlier);
        store.releaseListing(laterAnswersFirst ? earlier : later);
        QTRY_COMPARE(store.heldListings(), 0);
        QTest::qWait(10);
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), (QStringList{"One", "Two"}));
    }

    // A project opened while the former one's reads are on their way shows only its own documents.
    void anotherProjectWhileReadsAreOnTheirWay()
    {
        FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        ProjectController c(store, navigator, snackBars);
        for (const char *p : {"p1", "p2"}) {
            store.put(paths::project("u1", p), {{"title", p}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
            store.put(paths::join(paths::tasks("u1", p), "t"), makeTask(p, "", "todo").toJson());
            store.put(paths::member("u1", p, "u1"), memberFields("u1", "U"));
        }
        store.holdListings(true);
        c.updateProjectAndUserId("p1", "u1");
        QTRY_COMPARE(store.heldListings(), 3); // users, members, tasks of p1
        QCOMPARE(c.project().value("title").toString(), QStringLiteral("p1"));
        c.updateProjectAndUserId("p2", "u1");
        QVERIFY(c.project().isEmpty()); // nothing of p1 stays on show
        QTRY_COMPARE(store.heldListings(), 6);
        // p2's answers first, then p1's late ones.
        for (int i = 5; i >= 0; --i)
            store.releaseListing(i);
        QTRY_COMPARE(store.heldListings(), 0);
        QTest::qWait(10);
        QCOMPARE(c.project().value("title").toString(), QStringLiteral("p2"));
        QCOMPARE(column(*c.todoTasks(), "taskTitle"), QStringList{"p2"});
        QCOMPARE(c.members()->count(), 1);
    }

    void listsChangeRowByRow()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        ProjectController &c = *f.controller;
        QSignalSpy reset(c.members(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(c.members(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(c.members(), &QAbstractItemModel::rowsInserted);
        await(c.getProjectMembers());
        QCOMPARE(reset.size(), 0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(c.members()->count(), 3);
    }

    void storageAppIsBroughtUpOnce()
    {
        ProjectFixture f;
        f.seedProject();
        int started = 0;
        FileStorage *app = reinterpret_cast<FileStorage *>(&started); // only compared, never used
        f.controller->setStorageStarter([&] {
            ++started;
            return app;
        });
        f.open();
        QCOMPARE(f.controller->storageApp(), app);
        f.controller->updateProjectAndUserId(kProject, "bob");
        f.controller->initialize();
        QCOMPARE(started, 1);
        QCOMPARE(f.controller->storageApp(), app);
    }

    void releasedWhileReadsWait()
    {
        FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        store.put(paths::project("u1", "p1"), {{"title", "t"}, {"subtitle", "s"}, {"lead", "l"}, {"copilot", "c"}});
        store.holdListings(true);
        auto c = std::make_unique<ProjectController>(store, navigator, snackBars);
        c->updateProjectAndUserId("p1", "u1");
        QTRY_COMPARE(store.heldListings(), 3);
        c.reset();
        store.releaseAll();
        QTRY_COMPARE(store.heldListings(), 0);
        QTest::qWait(10);
        QVERIFY(snackBars.history().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectController)
#include "test_project_controller.moc"
