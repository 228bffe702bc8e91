#include "model/paths.h"
#include "model/project.h"
#include "model/project_member.h"
#include "model/task.h"
#include "model/user.h"

#include <QTest>

using orbel::Fields;
using orbel::Value;

Q_DECLARE_METATYPE(orbel::Fields)

namespace {

orbel::User sampleUser()
{
    orbel::User u;
    u.name = "Ada Lovelace";
    u.profilePhoto = "";
    u.email = "ada@example.com";
    u.uid = "u1";
    u.noOfProjects = 0;
    return u;
}

orbel::Project sampleProject()
{
    orbel::Project p;
    p.projectId = "p1";
    p.title = "Telescope";
    p.subtitle = "Mirror grinding";
    p.lead = "assign lead";
    p.copilot = "assign co-pilot";
    return p;
}

orbel::Task sampleTask()
{
    orbel::Task t;
    t.taskTitle = "Polish";
    t.phase = "Optical Design";
    t.taskDescription = "";
    t.pilot = "@ada";
    t.copilot = "";
    t.startDate = "2023/7/4";
    t.endDate = "2023/12/31";
    t.priorityLevel = 1;
    t.status = "todo";
    return t;
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void toJsonWritesKeysInOrderWithTheirKinds_data()
    {
        QTest::addColumn<Fields>("actual");
        QTest::addColumn<Fields>("expected");
        QTest::newRow("user") << sampleUser().toJson()
                              << Fields{{"name", "Ada Lovelace"},
                                        {"profilePhoto", ""},
                                        {"email", "ada@example.com"},
                                        {"uid", "u1"},
                                        {"noOfProjects", 0}};
        QTest::newRow("project") << sampleProject().toJson()
                                 << Fields{{"projectId", "p1"},
                                           {"title", "Telescope"},
                                           {"subtitle", "Mirror grinding"},
                                           {"lead", "assign lead"},
                                           {"copilot", "assign co-pilot"}};
        // "status" comes before "priorityLevel" in the stored task.
        QTest::newRow("task") << sampleTask().toJson() << Fields{{"taskTitle", "Polish"},   {"phase", "Optical Design"},
                                                                 {"taskDescription", ""},   {"pilot", "@ada"},
                                                                 {"copilot", ""},           {"startDate", "2023/7/4"},
                                                                 {"endDate", "2023/12/31"}, {"status", "todo"},
                                                                 {"priorityLevel", 1}};
        QTest::newRow("member") << orbel::memberFields("u2", "Grace") << Fields{{"uid", "u2"}, {"username", "Grace"}};
    }
    void toJsonWritesKeysInOrderWithTheirKinds()
    {
        QFETCH(Fields, actual);
        QFETCH(Fields, expected);
        // Fields compare by order and kind, so a key moved or an integer written as text fails.
        QCOMPARE(actual.keys(), expected.keys());
        QCOMPARE(actual, expected);
    }

    void newTaskDefaultsToRegularPriority()
    {
        const Fields f = orbel::Task{}.toJson();
        QCOMPARE(f.value("priorityLevel"), std::optional<Value>(Value(2)));
        QCOMPARE(orbel::User{}.toJson().value("noOfProjects"), std::optional<Value>(Value(0)));
    }

    void pathFunctions_data()
    {
        namespace paths = orbel::paths;
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("users") << paths::users() << "users";
        QTest::newRow("user") << paths::user("u1") << "users/u1";
        QTest::newRow("projects") << paths::projects("u1") << "users/u1/projects";
        QTest::newRow("project") << paths::project("u1", "p1") << "users/u1/projects/p1";
        QTest::newRow("members") << paths::members("u1", "p1") << "users/u1/projects/p1/members";
        QTest::newRow("member") << paths::member("u1", "p1", "u2") << "users/u1/projects/p1/members/u2";
        QTest::newRow("tasks") << paths::tasks("u1", "p1") << "users/u1/projects/p1/tasks";
        QTest::newRow("comments") << paths::comments("u1", "p1") << "users/u1/projects/p1/comments";
        QTest::newRow("assets") << paths::assets("u1", "p1") << "users/u1/projects/p1/assets";
        QTest::newRow("last segment") << paths::lastSegment("users/u1/projects/p1") << "p1";
        QTest::newRow("last segment of one segment") << paths::lastSegment("users") << "users";
        QTest::newRow("parent collection") << paths::parentCollection("users/u1/projects/p1") << "users/u1/projects";
        QTest::newRow("parent of a top-level document") << paths::parentCollection("users/u1") << "users";
        QTest::newRow("parent of one segment") << paths::parentCollection("users") << "";
        QTest::newRow("stored file") << paths::storedFile("report 1.pdf") << "files/report 1.pdf";
    }
    void pathFunctions()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
