// Project creation and membership writes, read back from every member's copy.
#include "support/project_fixture.h"

#include <QRegularExpression>

using namespace orbel;
using namespace orbel::test;

namespace {

QVariantList entries(const QStringList &uids)
{
    QVariantList out;
    for (const QString &uid : uids)
        out.append(QVariantMap{{"uid", uid}, {"username", displayName(uid)}});
    return out;
}

// Deletes every document of one collection.
void empty(ProjectFixture &f, const QString &collection, qsizetype keep = 0)
{
    const QList<Document> documents = f.stored(collection);
    for (qsizetype i = keep; i < documents.size(); ++i)
        await(f.local->remove(documents[i].path()));
}

// The copies of `uids` (Ada, Bob and Cy unless told) with the same three tasks, a file note and a
// link in each.
void seedWholeProject(ProjectFixture &f, const QStringList &uids = kMembers)
{
    f.seedProject(uids);
    f.seedTask(makeTask("Grind", "", "todo"), uids);
    f.seedTask(makeTask("Polish", "", "inProgress"), uids);
    f.seedTask(makeTask("Coat", "", "completed"), uids);
    for (const QString &uid : uids) {
        await(f.local->add(paths::assets(uid, kProject), {{"type", Value::null()},
                                                          {"path", "https://example.com/plans"},
                                                          {"pathName", "Plans"},
                                                          {"created", "1690000000"}}));
        await(f.local->add(paths::comments(uid, kProject), {{"type", "file"},
                                                            {"comment", "file:///x/report.pdf"},
                                                            {"username", "Ada"},
                                                            {"filename", "report.pdf"},
                                                            {"created", Value::timestampMicros(2)}}));
    }
}

// The copy of `uid` as a change naming Ada, Bob and Cy with lead Bob and co-pilot Cy leaves it:
// the header with the new people, the three members once each, every entry once.
void verifyWholeCopy(ProjectFixture &f, const QString &uid)
{
    const Document header = await(f.local->get(paths::project(uid, kProject)));
    QCOMPARE(header.fields.keys(), (QStringList{"projectId", "title", "subtitle", "lead", "copilot"}));
    QCOMPARE(header.string("lead"), QStringLiteral("Bob"));
    QCOMPARE(header.string("copilot"), QStringLiteral("Cy"));
    QStringList members = column(f.membersOf(uid), "uid");
    members.sort();
    QCOMPARE(members, kMembers);
    QStringList titles = column(f.tasksOf(uid), "taskTitle");
    titles.sort();
    QCOMPARE(titles, (QStringList{"Coat", "Grind", "Polish"}));
    for (const Document &task : f.tasksOf(uid))
        QCOMPARE(task.fields.size(), 9);
    QCOMPARE(column(f.commentsOf(uid), "filename"), QStringList{"report.pdf"});
    QCOMPARE(column(f.assetsOf(uid), "pathName"), QStringList{"Plans"});
}

} // namespace

class TestProjectMembership : public QObject {
    Q_OBJECT
private slots:
    void newProjectWritesTheCreatorsCopy()
    {
        ProjectFixture f;
        QStringList pushed;
        QVariantMap pushedWith;
        QObject::connect(&f.navigator, &Navigator::pushRequested, [&](const QString &page, const QVariantMap &p) {
            pushed.append(page);
            pushedWith = p;
        });
        f.controller->newProject("A new lens", "Lens", "ada", "Ada");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"Project created successfully"});
        const auto projects = f.stored(paths::projects("ada"));
        QCOMPARE(projects.size(), 1);
        const Document &p = projects.first();
        QCOMPARE(p.string("projectId"), p.id());
        QCOMPARE(p.fields.keys(), (QStringList{"projectId", "title", "subtitle", "lead", "copilot"}));
        QCOMPARE(p.string("title"), QStringLiteral("Lens"));
        QCOMPARE(p.string("subtitle"), QStringLiteral("A new lens"));
        QCOMPARE(p.string("lead"), QStringLiteral("assign lead"));
        QCOMPARE(p.string("copilot"), QStringLiteral("assign co-pilot"));
        const auto members = f.stored(paths::members("ada", p.id()));
        QCOMPARE(members.size(), 1);
        QCOMPARE(members.first().id(), QStringLiteral("ada"));
        QCOMPARE(members.first().fields, memberFields("ada", "Ada"));
        QCOMPARE(pushed, QStringList{"ProjectDashboard"});
        QCOMPARE(pushedWith.value("projectId").toString(), p.id());
    }

    void newProjectFailureIsReported()
    {
        ProjectFixture f;
        int pushes = 0;
        QObject::connect(&f.navigator, &Navigator::pushRequested, [&] { ++pushes; });
        f.store.failUnder("set", "users/ada/");
        f.controller->newProject("A new lens", "Lens", "ada", "Ada");
        QTRY_COMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        QCOMPARE(pushes, 0);
        QVERIFY(f.snacks(SnackBars::Success).isEmpty());
        QCOMPARE(f.stored(paths::projects("ada")).size(), 1); // what was written stays
    }

    // Two members join at once: each gets a full copy, the others learn of them.
    void addingTwoMembersCopiesEverything()
    {
        ProjectFixture f;
        const QStringList before{"ada", "bob"};
        seedWholeProject(f, before);
        f.open();
        QTRY_COMPARE(f.controller->completedTasks()->count(), 1);
        QTRY_COMPARE(f.controller->comments()->count(), 1);
        QTRY_COMPARE(f.controller->assets()->count(), 1);

        QList<bool> busy;
        connect(f.controller.get(), &ProjectController::isMembersUpdatingChanged, this,
                [&] { busy.append(f.controller->isMembersUpdating()); });
        f.controller->manageProjectMembers("Cy", "Ada", entries({"ada", "bob", "cy", "dee"}), {}, "A new lens", "Lens");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"Members updated successfully"});
        QCOMPARE(busy, (QList<bool>{true, false}));
        for (const QString &uid : {QStringLiteral("cy"), QStringLiteral("dee")}) {
            const auto header = await(f.local->get(paths::project(uid, kProject)));
            QCOMPARE(header.string("projectId"), kProject);
            QCOMPARE(header.string("lead"), QStringLiteral("Ada"));
            QCOMPARE(header.string("copilot"), QStringLiteral("Cy"));
            QStringList titles = column(f.tasksOf(uid), "taskTitle");
            titles.sort();
            QCOMPARE(titles, (QStringList{"Coat", "Grind", "Polish"}));
            for (const Document &t : f.tasksOf(uid))
                QCOMPARE(t.fields.size(), 9);
            const auto assets = f.assetsOf(uid);
            QCOMPARE(assets.size(), 1);
            QCOMPARE(assets.first().string("pathName"), QStringLiteral("Plans"));
            QCOMPARE(assets.first().string("created"), QStringLiteral("1690000000"));
            const auto comments = f.commentsOf(uid);
            QCOMPARE(comments.size(), 1);
            QCOMPARE(comments.first().string("filename"), QStringLiteral("report.pdf"));
            QCOMPARE(comments.first().fields.keys(),
                     (QStringList{"type", "comment", "username", "filename", "created"}));
            QCOMPARE(column(f.membersOf(uid), "uid"), (QStringList{"ada", "bob", "cy", "dee"}));
        }
        for (const QString &uid : before) {
            const auto header = await(f.local->get(paths::project(uid, kProject)));
            QCOMPARE(header.string("lead"), QStringLiteral("Ada"));
            QCOMPARE(header.string("copilot"), QStringLiteral("Cy"));
            QCOMPARE(column(f.membersOf(uid), "uid"), (QStringList{"ada", "bob", "cy", "dee"}));
            QCOMPARE(f.tasksOf(uid).size(), 3); // nothing doubled in the copies that were there
        }
        QTRY_COMPARE(f.controller->members()->count(), 4); // reloaded
        QCOMPARE(f.controller->todoTasks()->count(), 1);
    }

    void removingAMemberDeletesTheirWholeCopy()
    {
        ProjectFixture f;
        f.seedProject();
        f.seedTask(makeTask("Grind", "", "todo"));
        // More documents than one listing page of the cloud store.
        for (int i = 0; i < 1100; ++i)
            await(f.local->add(paths::comments("cy", kProject), {{"type", "text"},
                                                                 {"comment", QString::number(i)},
                                                                 {"username", "Cy"},
                                                                 {"created", Value::timestampMicros(i)}}));
        await(f.local->add(paths::assets("cy", kProject), {{"type", Value::null()}, {"path", "p"}}));
        f.open();
        f.controller->manageProjectMembers("Ada", "Bob", entries({"ada", "bob"}), entries({"cy"}), "A new lens",
                                           "Lens");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"Members updated successfully"});
        QVERIFY_THROWS_EXCEPTION(StoreError, await(f.local->get(paths::project("cy", kProject))));
        QTRY_COMPARE(f.commentsOf("cy").size(), 0);
        QTRY_COMPARE(f.tasksOf("cy").size(), 0);
        QTRY_COMPARE(f.assetsOf("cy").size(), 0);
        QTRY_COMPARE(f.membersOf("cy").size(), 0);
        for (const QString &uid : {QStringLiteral("ada"), QStringLiteral("bob")}) {
            QCOMPARE(column(f.membersOf(uid), "uid"), (QStringList{"ada", "bob"}));
            const auto header = await(f.local->get(paths::project(uid, kProject)));
            QCOMPARE(header.string("lead"), QStringLiteral("Bob"));
            QCOMPARE(header.string("copilot"), QStringLiteral("Ada"));
            QCOMPARE(f.tasksOf(uid).size(), 1);
        }
    }

    // What a change killed half-way leaves of Cy's copy; the next change completes it from
    // Ada's lists, doubling nothing, and the other copies stay whole.
    void memberChangeRepairsBrokenCopies_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QStringList>("listing"); // the members Cy's copy lists
        QTest::addColumn<int>("tasks");           // how many of the three tasks it holds
        QTest::addColumn<bool>("notesAndLinks");
        QTest::addColumn<bool>("listedByOthers");
        QTest::newRow("listed, no copy at all") << false << QStringList{} << 0 << false << true;
        QTest::newRow("header and members, no entries") << true << kMembers << 0 << false << true;
        QTest::newRow("one task of three, no note or link") << true << kMembers << 1 << false << true;
        QTest::newRow("everything but the header") << false << kMembers << 3 << true << true;
        QTest::newRow("lists only itself") << true << QStringList{"cy"} << 3 << true << true;
        QTest::newRow("not listed, a part left from an earlier try") << true << kMembers << 1 << false << false;
    }
    void memberChangeRepairsBrokenCopies()
    {
        QFETCH(bool, header);
        QFETCH(QStringList, listing);
        QFETCH(int, tasks);
        QFETCH(bool, notesAndLinks);
        QFETCH(bool, listedByOthers);
        ProjectFixture f;
        seedWholeProject(f);
        const QString cy = QStringLiteral("cy");
        if (!header)
            await(f.local->remove(paths::project(cy, kProject)));
        for (const QString &member : kMembers)
            if (!listing.contains(member))
                await(f.local->remove(paths::member(cy, kProject, member)));
        empty(f, paths::tasks(cy, kProject), tasks);
        if (!notesAndLinks) {
            empty(f, paths::comments(cy, kProject));
            empty(f, paths::assets(cy, kProject));
        }
        if (!listedByOthers)
            for (const QString &uid : {QStringLiteral("ada"), QStringLiteral("bob")})
                await(f.local->remove(paths::member(uid, kProject, cy)));
        f.open();
        QTRY_COMPARE(f.controller->comments()->count(), 1);
        QTRY_COMPARE(f.controller->assets()->count(), 1);

        f.controller->manageProjectMembers("Cy", "Bob", entries(kMembers), {}, "A new lens", "Lens");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"Members updated successfully"});
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
        for (const QString &uid : kMembers) {
            verifyWholeCopy(f, uid);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable("in the copy of " + uid));
        }
    }

    // Bob's copy missed a later move of "Grind" and a rename of the link, and lost "Coat": the
    // change gives it "Coat" back and leaves its own versions of the others alone, with no second
    // "Grind" or "Plans" beside them.
    void memberChangeKeepsAnotherVersionOfAnEntry()
    {
        ProjectFixture f;
        seedWholeProject(f);
        const QString bob = QStringLiteral("bob");
        for (const Document &task : f.tasksOf(bob)) {
            if (task.string("taskTitle") == "Grind")
                await(f.local->update(task.path(), {{"status", "completed"}}));
            if (task.string("taskTitle") == "Coat")
                await(f.local->remove(task.path()));
        }
        await(f.local->update(f.assetsOf(bob).first().path(), {{"pathName", "Old plans"}}));
        f.open();
        QTRY_COMPARE(f.controller->assets()->count(), 1);

        f.controller->manageProjectMembers("Cy", "Bob", entries(kMembers), {}, "A new lens", "Lens");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"Members updated successfully"});
        QStringList titles = column(f.tasksOf(bob), "taskTitle");
        titles.sort();
        QCOMPARE(titles, (QStringList{"Coat", "Grind", "Polish"}));
        for (const Document &task : f.tasksOf(bob))
            if (task.string("taskTitle") == "Grind")
                QCOMPARE(task.string("status"), QStringLiteral("completed"));
        QCOMPARE(column(f.assetsOf(bob), "pathName"), QStringList{"Old plans"});
        QCOMPARE(f.commentsOf(bob).size(), 1);
        verifyWholeCopy(f, "cy");
    }

    // A member without an id and a user listed twice in the change: each user's copy is written
    // once, and nothing is written under an empty id.
    void memberChangeSkipsMembersWithoutAnId()
    {
        ProjectFixture f;
        f.seedProject({"ada", "bob"});
        f.seedTask(makeTask("Grind", "", "todo"), {"ada", "bob"});
        f.open();
        QTRY_COMPARE(f.controller->todoTasks()->count(), 1);
        QVariantList members = entries({"ada", "bob", "cy", "cy"});
        members.insert(0, QVariantMap{{"username", "Nobody"}});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("without a usable id is skipped"));
        f.controller->manageProjectMembers("Bob", "Ada", members, {}, "A new lens", "Lens");
        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"Members updated successfully"});
        for (const QString &uid : kMembers) {
            QCOMPARE(f.tasksOf(uid).size(), 1);
            QCOMPARE(column(f.membersOf(uid), "uid"), kMembers);
        }
    }

    void failedMemberChangeIsReported()
    {
        ProjectFixture f;
        f.seedProject({"ada", "bob"});
        f.open();
        f.store.failUnder("set", "users/dee/");
        f.controller->manageProjectMembers("Bob", "Ada", entries({"ada", "bob", "dee"}), {}, "A new lens", "Lens");
        QTRY_COMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        QVERIFY(f.snacks(SnackBars::Success).isEmpty());
        QVERIFY(!f.controller->isMembersUpdating());
        QCOMPARE(f.controller->members()->count(), 0); // empty until the next reload
    }
};

QTEST_GUILESS_MAIN(TestProjectMembership)
#include "test_project_membership.moc"
