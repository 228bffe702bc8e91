#include "model/asset.h"
#include "model/comment.h"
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

orbel::Comment sampleComment(const QString &type)
{
    orbel::Comment c;
    c.type = type;
    c.comment = type == "file" ? "https://files.example.com/o/plan.pdf" : "Mirror is in";
    c.username = "Ada Lovelace";
    c.filename = type == "file" ? "plan.pdf" : "";
    c.created = QDateTime(QDate(2023, 7, 4), QTime(9, 5), Qt::UTC);
    return c;
}

orbel::Asset sampleAsset(const QString &created)
{
    orbel::Asset a;
    a.path = "https://example.com/plans";
    a.pathName = "Plans";
    a.created = created;
    return a;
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
        const Value created = Value::timestamp(QDateTime(QDate(2023, 7, 4), QTime(9, 5), Qt::UTC));
        // A text comment has no "filename", not even an empty one.
        QTest::newRow("text comment") << sampleComment("text").toJson()
                                      << Fields{{"type", "text"},
                                                {"comment", "Mirror is in"},
                                                {"username", "Ada Lovelace"},
                                                {"created", created}};
        QTest::newRow("file comment") << sampleComment("file").toJson()
                                      << Fields{{"type", "file"},
                                                {"comment", "https://files.example.com/o/plan.pdf"},
                                                {"username", "Ada Lovelace"},
                                                {"filename", "plan.pdf"},
                                                {"created", created}};
        QTest::newRow("asset") << sampleAsset("1690000000").toJson()
                               << Fields{{"type", Value::null()},
                                         {"path", "https://example.com/plans"},
                                         {"pathName", "Plans"},
                                         {"created", "1690000000"}};
        // The list's own entry of an asset whose copies are still being written.
        QTest::newRow("asset not stored yet")
            << sampleAsset({}).toJson()
            << Fields{{"type", Value::null()}, {"path", "https://example.com/plans"}, {"pathName", "Plans"}};
    }
    void toJsonWritesKeysInOrderWithTheirKinds()
    {
        QFETCH(Fields, actual);
        QFETCH(Fields, expected);
        // Fields compare by order and kind, so a key moved or an integer written as text fails.
        QCOMPARE(actual.keys(), expected.keys());
        QCOMPARE(actual, expected);
    }

    // What a record writes, it reads back as itself: each key is tied to its own member.
    void fromFieldsReadsBackWhatToJsonWrote()
    {
        QVERIFY(orbel::Task::fromFields(sampleTask().toJson()) == sampleTask());
        QVERIFY(orbel::User::fromFields(sampleUser().toJson()) == sampleUser());
        QVERIFY(orbel::Comment::fromFields(sampleComment("file").toJson()) == sampleComment("file"));
        QVERIFY(orbel::Asset::fromFields(sampleAsset("1690000000").toJson()) == sampleAsset("1690000000"));
        const orbel::ProjectMember grace{"u2", "Grace"};
        QVERIFY(orbel::ProjectMember::fromFields(orbel::memberFields("u2", "Grace")) == grace);
        // Key names and kinds as stored, in the order written.
        QCOMPARE(orbel::Task::storedKeys().names(), sampleTask().toJson().keys());
        QCOMPARE(orbel::User::storedKeys().names(), sampleUser().toJson().keys());
    }

    // A record read from a document no writer of ours made has every member of its kind: a
    // text key of another kind reads as "", a number key as 0 (not the priority a new task
    // gets), a note's texts as "null" and its moment as none.
    void fromFieldsOnOddData()
    {
        const orbel::Task task =
            orbel::Task::fromFields({{"taskTitle", 5}, {"pilot", Value::null()}, {"priorityLevel", "high"}});
        QCOMPARE(task.taskTitle, QString(""));
        QCOMPARE(task.pilot, QString(""));
        QCOMPARE(task.priorityLevel, 0);
        const orbel::Comment note = orbel::Comment::fromFields({{"type", "text"}, {"username", 3}, {"created", "now"}});
        QCOMPARE(note.type, QString("text"));
        QCOMPARE(note.username, QString("null"));
        QCOMPARE(note.comment, QString("null"));
        QVERIFY(!note.created.isValid());
        QCOMPARE(orbel::User::fromFields({{"noOfProjects", "many"}}).noOfProjects, 0);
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
