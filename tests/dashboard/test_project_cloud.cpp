// The project controller on the cloud workspace: a FirestoreStore talking to the Firestore test
// server, which records every request it receives. A fan-out and a member change are checked by
// their requests: paths, update masks, bodies and the order the controller's waits impose.
#include "backend/projects/project_copies.h"
#include "backend/store/firestore_codec.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "firestore/firestore_rig.h"
#include "model/project.h"
#include "support/firestore_listen_service.h"
#include "support/project_fixture.h"

#include <QJsonArray>

using namespace orbel;
using namespace orbel::test;

namespace {

// "METHOD path?query" of a request, the path from "users/" on and the query decoded, so that
// the lists below read like the collection tree.
QString line(const RecordedRequest &request, const QString &root)
{
    QString path = request.path;
    const QString prefix = "/v1/" + root + "/";
    if (path.startsWith(prefix))
        path = path.mid(prefix.size());
    QStringList items;
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        items.append(key + '=' + value);
    return QString::fromLatin1(request.method) + ' ' + path + (items.isEmpty() ? QString() : '?' + items.join('&'));
}

// A write's "fields" as sent. Firestore keeps a document's fields as a map, so their order on
// the wire is no concern: the comparison is the JSON objects'.
QJsonObject sentFields(const RecordedRequest &request)
{
    return request.json().object().value("fields").toObject();
}

QJsonObject json(const Fields &fields)
{
    return firestore::encodeFields(fields);
}

struct CloudProject {
    CloudProject()
    {
        rig.server.maxPageSize = 100;
        ProjectCopy copy;
        copy.header = Project{kProject, "Lens", "A new lens", "Ada", "Bob"}.toJson();
        for (const QString &member : kMembers)
            copy.members.append({member, displayName(member)});
        for (const QString &uid : kMembers) {
            await(rig.store->set(paths::user(uid), {{"name", displayName(uid)}, {"uid", uid}}));
            await(ProjectCopies(*rig.store).writeCopy(uid, kProject, copy));
        }
    }

    // Opens Ada's copy and waits until every read of the opening has reached the server: the
    // lists are read beside the header's answer, so a test that clears the requests next sees
    // only what it does itself.
    void open()
    {
        controller.updateProjectAndUserId(kProject, kMembers.first());
        QTRY_VERIFY(!controller.project().isEmpty());
        QTRY_COMPARE(controller.members()->count(), kMembers.size());
        const QString copy = "users/" + kMembers.first() + "/projects/" + kProject;
        QTRY_COMPARE(lines().count("POST " + copy + ":runQuery"), 2); // the notes and the assets
        QTRY_COMPARE(lines().count("GET " + copy + "/tasks?pageSize=300"), 1);
    }

    QStringList lines(qsizetype from = 0) const
    {
        QStringList out;
        for (qsizetype i = from; i < rig.server.requests.size(); ++i)
            out.append(line(rig.server.requests[i], rig.server.root()));
        return out;
    }

    // Where a request was received (its index), -1 if never.
    qsizetype indexOf(const QString &requestLine) const { return lines().indexOf(requestLine); }

    const RecordedRequest &request(const QString &requestLine) const
    {
        return rig.server.requests[indexOf(requestLine)];
    }

    qsizetype storedUnder(const QString &prefix) const
    {
        qsizetype n = 0;
        for (const QString &path : rig.server.documentPaths())
            n += path.startsWith(prefix);
        return n;
    }

    FirestoreRig rig;
    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller{*rig.store, navigator, snackBars};
};

QStringList shown(const SnackBars &snackBars)
{
    QStringList out;
    for (const auto &s : snackBars.history())
        out.append((s.kind == SnackBars::Success ? "success: " : "error: ") + s.title);
    return out;
}

const QString kCopy = "users/%1/projects/" + kProject;

} // namespace

class TestProjectCloud : public QObject {
    Q_OBJECT
private slots:
    // Each member in turn: the members as the open copy lists them now, then one add per copy in
    // member order, each sent only after the one before was answered. The open copy's tasks are
    // not read again: the board takes the task, with the id the service gave it, from the write.
    void addNewTaskFansOutInMemberOrder()
    {
        CloudProject p;
        p.open();
        QTRY_COMPARE(p.controller.users()->count(), kMembers.size());
        p.rig.server.requests.clear();

        const Task task = makeTask("Grind", "Rough the blank", "todo");
        await(p.controller.runAddNewTask(task));
        QTRY_COMPARE(p.controller.todoTasks()->count(), 1);

        const QStringList expected = {"GET " + kCopy.arg("ada") + "/members?pageSize=300",
                                      "POST " + kCopy.arg("ada") + "/tasks", "POST " + kCopy.arg("bob") + "/tasks",
                                      "POST " + kCopy.arg("cy") + "/tasks"};
        QCOMPARE(p.lines(), expected);
        for (qsizetype i = 1; i <= 3; ++i) {
            const RecordedRequest &add = p.rig.server.requests[i];
            QCOMPARE(sentFields(add), json(task.toJson()));
            QVERIFY(add.query.isEmpty()); // an add lets the service choose the id
        }
        QCOMPARE(shown(p.snackBars), QStringList{"success: task added successfully"});
        for (const QString &uid : kMembers)
            QCOMPARE(p.storedUnder(kCopy.arg(uid) + "/tasks/"), 1);
        QCOMPARE(json(p.controller.todoTasks()->documents().first().fields), json(task.toJson()));
        QVERIFY(!p.controller.todoTasks()->documents().first().id().isEmpty());
    }

    // Cy leaves and Dee joins, with Dee as the new co-pilot.
    void memberChangeSendsItsWrites()
    {
        CloudProject p;
        const Task task = makeTask("Grind", "Rough the blank", "inProgress");
        const Fields comment{{"type", "text"},
                             {"comment", "Blank ordered"},
                             {"username", "Ada"},
                             {"created", Value::timestampMicros(1690000000000000)}};
        const Fields asset{{"type", Value::null()},
                           {"path", "https://example.com/plans"},
                           {"pathName", "Plans"},
                           {"created", "1690000000"}};
        for (const QString &uid : kMembers) {
            await(p.rig.store->add(paths::tasks(uid, kProject), task.toJson()));
            await(p.rig.store->add(paths::comments(uid, kProject), comment));
            await(p.rig.store->add(paths::assets(uid, kProject), asset));
        }
        p.open();
        QTRY_COMPARE(p.controller.inProgressTasks()->count(), 1);
        QTRY_COMPARE(p.controller.comments()->count(), 1);
        QTRY_COMPARE(p.controller.assets()->count(), 1);
        QTRY_COMPARE(p.controller.users()->count(), kMembers.size());
        p.rig.server.requests.clear();

        const QList<ProjectMember> newMembers = {{"ada", "Ada"}, {"bob", "Bob"}, {"dee", "Dee"}};
        const QList<ProjectMember> removed = {{"cy", "Cy"}};
        await(p.controller.runManageProjectMembers("Dee", "Ada", newMembers, removed, "A new lens", "Lens"));
        QCOMPARE(shown(p.snackBars), QStringList{"success: Members updated successfully"});
        const QString listing = "GET " + kCopy.arg("ada") + "/members?pageSize=300";
        // The reload: the header, then the four lists of the open copy.
        const QStringList reload = {"GET " + kCopy.arg("ada"), listing, "POST " + kCopy.arg("ada") + ":runQuery",
                                    "POST " + kCopy.arg("ada") + ":runQuery",
                                    "GET " + kCopy.arg("ada") + "/tasks?pageSize=300"};
        // Cy's copy is gone before the change reports success.
        QCOMPARE(p.storedUnder("users/cy/"), 0);
        QTRY_COMPARE(p.lines().count(reload[2]), 2);
        QTRY_COMPARE(p.lines().count(reload[4]), 1);
        QTRY_COMPARE(p.controller.members()->count(), 3);
        QTRY_COMPARE(p.controller.inProgressTasks()->count(), 1);
        QTRY_COMPARE(p.controller.comments()->count(), 1);
        QTRY_COMPARE(p.controller.assets()->count(), 1);

        const QString mask = "?updateMask.fieldPaths=copilot&updateMask.fieldPaths=lead&currentDocument.exists=true";
        const QString commit = "POST /v1/" + p.rig.server.root() + ":commit";
        // What the member change itself sends (the reload after it is looked at below).
        QStringList writes = {
            // Cy's copy: each sub-collection listed, then emptied; Ada's member document and the
            // header last, in one commit, so that the copy lists Ada until its end.
            "GET " + kCopy.arg("cy") + "/assets?pageSize=300",
            "GET " + kCopy.arg("cy") + "/comments?pageSize=300",
            "GET " + kCopy.arg("cy") + "/members?pageSize=300",
            "GET " + kCopy.arg("cy") + "/tasks?pageSize=300",
            commit,
            // Every copy is read first: its header and members, here the writer's own (Ada's).
            "GET " + kCopy.arg("ada"),
            listing,
            // Ada and Bob stay: lead and co-pilot, Dee's member document, Cy's gone.
            "PATCH " + kCopy.arg("ada") + mask,
            "PATCH " + kCopy.arg("ada") + "/members/dee",
            "DELETE " + kCopy.arg("ada") + "/members/cy",
            "PATCH " + kCopy.arg("bob") + mask,
            "PATCH " + kCopy.arg("bob") + "/members/dee",
            "DELETE " + kCopy.arg("bob") + "/members/cy",
            // Dee joins: the header with Ada's member document in one commit, then the rest. Bob's
            // copy lacks nothing.
            commit,
            "PATCH " + kCopy.arg("dee") + "/members/bob",
            "PATCH " + kCopy.arg("dee") + "/members/dee",
            "POST " + kCopy.arg("dee") + "/assets",
            "POST " + kCopy.arg("dee") + "/comments",
            "POST " + kCopy.arg("dee") + "/tasks",
        };
        // Bob's copy is read with its entries. Dee's is not there yet: without a header, only Ada's
        // member document is looked up, and the copy is not read on without it.
        writes.append("GET " + kCopy.arg("bob"));
        for (const QString &collection : {"members", "assets", "comments", "tasks"})
            writes.append("GET " + kCopy.arg("bob") + "/" + collection + "?pageSize=300");
        writes.append("GET " + kCopy.arg("dee"));
        writes.append("GET " + kCopy.arg("dee") + "/members/ada");
        // Cy's listed documents: one of each kind, and the member documents but Ada's.
        const QStringList cyListed = [&] {
            QStringList out;
            for (const RecordedRequest &r : p.rig.server.requests)
                if (r.method == "DELETE" && line(r, p.rig.server.root()).startsWith("DELETE " + kCopy.arg("cy") + "/"))
                    out.append(line(r, p.rig.server.root()));
            return out;
        }();
        QCOMPARE(cyListed.size(), 3 + 2);
        for (const QString &member : {"bob", "cy"})
            QVERIFY(cyListed.contains("DELETE " + kCopy.arg("cy") + "/members/" + member));

        const QStringList seen = p.lines();
        QStringList sent = seen;
        for (const QString &deletion : cyListed)
            sent.removeOne(deletion);
        for (const QString &r : reload)
            QVERIFY2(sent.removeOne(r), qPrintable(r));
        std::sort(sent.begin(), sent.end());
        std::sort(writes.begin(), writes.end());
        QCOMPARE(sent, writes);

        // The two commits, told apart by what they write.
        const QString name = p.rig.server.root() + '/';
        qsizetype cyLast = -1, deeFirst = -1;
        for (qsizetype i = 0; i < seen.size(); ++i) {
            if (seen[i] != commit)
                continue;
            const QJsonArray sentWrites = p.rig.server.requests[i].json().object().value("writes").toArray();
            QCOMPARE(sentWrites.size(), 2);
            if (sentWrites[0].toObject().contains("delete")) {
                cyLast = i;
                QCOMPARE(sentWrites[0].toObject().value("delete").toString(), name + kCopy.arg("cy"));
                QCOMPARE(sentWrites[1].toObject().value("delete").toString(), name + kCopy.arg("cy") + "/members/ada");
            } else {
                deeFirst = i;
                const QJsonObject header = sentWrites[0].toObject().value("update").toObject();
                QCOMPARE(header.value("name").toString(), name + kCopy.arg("dee"));
                QCOMPARE(header.value("fields").toObject(), json((Fields{{"projectId", kProject},
                                                                         {"title", "Lens"},
                                                                         {"subtitle", "A new lens"},
                                                                         {"lead", "Ada"},
                                                                         {"copilot", "Dee"}})));
                const QJsonObject ada = sentWrites[1].toObject().value("update").toObject();
                QCOMPARE(ada.value("name").toString(), name + kCopy.arg("dee") + "/members/ada");
                QCOMPARE(ada.value("fields").toObject(), json(memberFields("ada", "Ada")));
            }
        }
        QVERIFY(cyLast >= 0 && deeFirst >= 0);

        // Order: a copy's reads before any write to it; every listed document deleted after its
        // listing and before Cy's last commit; Dee's copy gets the rest only after its first
        // commit; the reload only once the group has completed. The change's reads of Ada's copy
        // come before the reload's.
        // (a request line's target is its path and query: "users/ada/projects/p1?updateMask...")
        const auto to = [](const QString &requestLine, const QString &copy) {
            const QString target = requestLine.section(' ', 1);
            return target == copy || target.startsWith(copy + '/') || target.startsWith(copy + '?');
        };
        for (const QString &uid : QStringList{"ada", "bob", "dee"}) {
            const QString copy = kCopy.arg(uid);
            qsizetype lastRead = -1;
            for (const QString &request : writes)
                if (request.startsWith("GET ") && to(request, copy))
                    lastRead = std::max(lastRead, seen.indexOf(request));
            QVERIFY2(lastRead >= 0, qPrintable(uid));
            for (const QString &request : writes)
                if (!request.startsWith("GET ") && to(request, copy))
                    QVERIFY2(seen.indexOf(request) > lastRead, qPrintable(request));
            if (uid == "dee")
                QVERIFY(deeFirst > lastRead);
        }
        for (qsizetype i = 0; i < seen.size(); ++i)
            if (seen[i].startsWith("PATCH " + kCopy.arg("dee") + "/") || seen[i].startsWith("POST " + kCopy.arg("dee")))
                QVERIFY2(i > deeFirst, qPrintable(seen[i]));
        for (const QString &deletion : cyListed) {
            const QString collection = deletion.mid(7).section('/', 0, -2);
            QVERIFY2(seen.indexOf(deletion) > seen.indexOf("GET " + collection + "?pageSize=300"),
                     qPrintable(deletion));
            QVERIFY2(seen.indexOf(deletion) < cyLast, qPrintable(deletion));
        }
        const qsizetype reloaded = seen.lastIndexOf("GET " + kCopy.arg("ada"));
        for (const QString &write : writes)
            if (!write.startsWith("GET "))
                QVERIFY2(seen.lastIndexOf(write) < reloaded, qPrintable(write));

        // Bodies: the masks write exactly lead and co-pilot; Dee's copy holds everything.
        const RecordedRequest &stays = p.request("PATCH " + kCopy.arg("bob") + mask);
        QCOMPARE(sentFields(stays), json((Fields{{"copilot", "Dee"}, {"lead", "Ada"}})));
        QCOMPARE(sentFields(p.request("PATCH " + kCopy.arg("ada") + "/members/dee")), json(memberFields("dee", "Dee")));
        QCOMPARE(sentFields(p.request("PATCH " + kCopy.arg("dee") + "/members/bob")), json(memberFields("bob", "Bob")));
        QCOMPARE(sentFields(p.request("POST " + kCopy.arg("dee") + "/tasks")), json(task.toJson()));
        QCOMPARE(sentFields(p.request("POST " + kCopy.arg("dee") + "/comments")), json(comment));
        QCOMPARE(sentFields(p.request("POST " + kCopy.arg("dee") + "/assets")), json(asset));

        // What the copies hold afterwards.
        QCOMPARE(p.storedUnder(kCopy.arg("dee") + "/members/"), 3);
        QCOMPARE(p.storedUnder(kCopy.arg("bob") + "/members/"), 3);
        QVERIFY(!p.rig.server.fieldsAt(kCopy.arg("bob") + "/members/cy"));
        QCOMPARE(p.rig.server.fieldsAt(kCopy.arg("bob"))->value("copilot").toObject().value("stringValue"),
                 QJsonValue("Dee"));
    }

    // Another member's program adds tasks to this member's copy, straight to the server: the open
    // board shows each one from the stream without reading the copy again, also the one added
    // after the stream's connection was cut, and the co-pilot the other member names shows in
    // the header.
    void followsAnotherClientsChanges()
    {
        CloudProject p;
        p.open();
        QTRY_COMPARE(p.rig.server.listen().log().openStreams, 1);
        FirestoreOptions options;
        options.baseUrl = p.rig.server.apiBaseUrl();
        TestTokens otherTokens;
        FirestoreStore other(p.rig.server.projectId(), otherTokens.provider(), nullptr, options);
        p.rig.server.requests.clear();

        await(other.add(paths::tasks("ada", kProject), makeTask("Grind", "Rough the blank", "todo").toJson()));
        QTRY_COMPARE(p.controller.todoTasks()->count(), 1);
        QCOMPARE(p.controller.todoTasks()->documents().first().string("taskTitle"), QStringLiteral("Grind"));

        p.rig.server.listen().dropConnections();
        await(other.add(paths::tasks("ada", kProject), makeTask("Polish", "To a mirror", "inProgress").toJson()));
        QTRY_COMPARE(p.controller.inProgressTasks()->count(), 1);
        QCOMPARE(p.controller.inProgressTasks()->documents().first().string("taskTitle"), QStringLiteral("Polish"));
        QCOMPARE(p.controller.todoTasks()->count(), 1);
        QCOMPARE(p.rig.server.listen().log().streamsOpened, 2);

        await(other.update(paths::project("ada", kProject), {{"copilot", "Cy"}}));
        QTRY_COMPARE(p.controller.project().value("copilot").toString(), QStringLiteral("Cy"));

        // Nothing but the other member's writes reached the REST API.
        const QStringList writes = {"POST " + kCopy.arg("ada") + "/tasks", "POST " + kCopy.arg("ada") + "/tasks",
                                    "PATCH " + kCopy.arg("ada")
                                        + "?updateMask.fieldPaths=copilot&currentDocument.exists=true"};
        QCOMPARE(p.lines(), writes);
    }

    // The service refuses one of the dashboard's watches (the rules deny the tasks of Ada's copy
    // here): the page takes the project off as after a failed read of it, without a snack bar,
    // and its retry, once the rules allow it, reads the copy and follows it again.
    void aRefusedWatchTakesTheProjectOff()
    {
        CloudProject p;
        const QString tasks = kCopy.arg("ada") + "/tasks";
        p.rig.server.listen().denyCollection(tasks);
        p.controller.updateProjectAndUserId(kProject, kMembers.first());
        QTRY_VERIFY(p.controller.projectLoadFailed());
        QTRY_VERIFY(p.controller.project().isEmpty());
        QVERIFY(p.snackBars.history().isEmpty());

        p.rig.server.listen().allowCollection(tasks);
        p.rig.server.requests.clear();
        p.open(); // the page's "Try again"
        QVERIFY(!p.controller.projectLoadFailed());
        FirestoreOptions options;
        options.baseUrl = p.rig.server.apiBaseUrl();
        TestTokens otherTokens;
        FirestoreStore other(p.rig.server.projectId(), otherTokens.provider(), nullptr, options);
        await(other.add(tasks, makeTask("Grind", "Rough the blank", "todo").toJson()));
        QTRY_COMPARE(p.controller.todoTasks()->count(), 1);
        QVERIFY(!p.controller.projectLoadFailed());
        QCOMPARE(p.controller.project().value("title").toString(), QStringLiteral("Lens"));
    }
};

QTEST_GUILESS_MAIN(TestProjectCloud)
#include "test_project_cloud.moc"
