// The dashboard on the cloud workspace, by mouse and keys: a task added with every field and a
// file shared through the notes and saved back, checked on the document and file servers in
// both members' copies, every request with the signed-in user's identity token.

#include "backend/store/firestore_store.h"
#include "model/task.h"
#include "route_steps.h"
#include "support/firestore_listen_service.h"
#include "support/test_files.h"
#include "support/test_tokens.h"
#include "support/token_claims.h"
#include "support/workspace_seed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace orbel;
using test::AppDriver;

namespace {

// Every wait on the servers or the emulator: long enough for a loaded machine.
constexpr int kNetworkMs = 30000;

const QString kRig = QStringLiteral("Lens Rig");
// A name with a space, a letter beyond ASCII and the characters that mean something in an
// address: the upload's object name and the note's download address must carry it intact.
const QString kShared = QStringLiteral("Bericht März &+%20#?.final.pdf");

QJsonObject text(const QString &value)
{
    return {{QStringLiteral("stringValue"), value}};
}

// Compact JSON with sorted keys, readable when a comparison fails.
QString shown(const QJsonObject &fields)
{
    return QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
}

// The fields of every document directly in `collection` on the document server, as the client
// sent them.
QStringList storedIn(const test::FirestoreTestServer &server, const QString &collection)
{
    QStringList out;
    const QString prefix = collection + QLatin1Char('/');
    for (const QString &path : server.documentPaths())
        if (path.startsWith(prefix) && !path.mid(prefix.size()).contains(QLatin1Char('/')))
            out.append(shown(*server.fieldsAt(path)));
    return out;
}

std::optional<QJsonObject> onlyDocumentIn(const test::FirestoreTestServer &server, const QString &collection)
{
    const QString prefix = collection + QLatin1Char('/');
    std::optional<QJsonObject> found;
    for (const QString &path : server.documentPaths()) {
        if (!path.startsWith(prefix) || path.mid(prefix.size()).contains(QLatin1Char('/')))
            continue;
        if (found)
            return std::nullopt;
        found = server.fieldsAt(path);
    }
    return found;
}

bool isMediaDownload(const test::RecordedRequest &request)
{
    return request.queryValue(QStringLiteral("alt")) == QLatin1String("media");
}

int errorSnackBars(AppDriver &app)
{
    int n = 0;
    for (const auto &shownBar : app.context().snackBars.history())
        n += shownBar.kind == SnackBars::Error;
    return n;
}

// The object name a download address of the file server points at, or "" when it points elsewhere.
QString objectNameIn(const QUrl &address, const test::StorageTestServer &storage)
{
    const QList<QByteArray> segments = address.path(QUrl::FullyEncoded).toUtf8().split('/');
    if (address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() != storage.origin() || segments.size() != 6
        || segments[1] != "v0" || segments[2] != "b" || QUrl::fromPercentEncoding(segments[3]) != storage.bucket()
        || segments[4] != "o")
        return {};
    return QUrl::fromPercentEncoding(segments[5]);
}

// The texts of every visible item of that name, sorted.
QStringList textsOf(AppDriver &app, const QString &name)
{
    QStringList out;
    for (QQuickItem *item : app.visibleItems(name))
        out.append(item->property("text").toString());
    out.sort();
    return out;
}

} // namespace

class TestE2eDashboardCloud : public QObject {
    Q_OBJECT
private slots:
    // Ada's dashboard is open; Bob's program writes to Ada's copy straight on the document
    // server. Each change shows on the open board and in the notes without a reload, also the
    // one written after the stream's connection was cut, and none is lost or shown twice. The
    // time each took is printed (bench/live_update_cloud measures it).
    void followsAnotherMembersChanges()
    {
        if (!test::authEmulatorConfigured())
            QSKIP(test::kAuthEmulatorMissing);
        test::CloudAppWorkspace workspace;
        QVERIFY(workspace.isValid());
        AppContext &context = workspace.context;
        const test::Account ada =
            test::seedAccount(context, "Ada Lovelace", test::uniqueEmail("ada"), "analytical-engine");
        const test::Account bob = test::seedAccount(context, "Bob Ray", test::uniqueEmail("bob"), "difference-engine");
        test::await(context.auth->signInWithEmail(ada.email, ada.password));
        test::SeededProject rig;
        rig.header = Fields{{"title", kRig}, {"subtitle", "A test bench"}, {"lead", ada.name}, {"copilot", bob.name}};
        const QString projectId = test::seedProject(context, {ada, bob}, rig);
        QVERIFY(!projectId.isEmpty());
        test::await(context.auth->signOut());

        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(2000, 1300);
        test::expectPage(app, QStringLiteral("AuthScreen"), kNetworkMs);
        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), kNetworkMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig), kNetworkMs);
        app.click(QStringLiteral("projectTile"), kRig);
        test::expectPage(app, QStringLiteral("ProjectDashboard"), kNetworkMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("boardEmptyText")), kNetworkMs);
        QTRY_COMPARE_WITH_TIMEOUT(workspace.firestore.listen().log().openStreams, 1, kNetworkMs);

        // Bob's program: a store of its own on the same server.
        test::TestTokens bobTokens;
        FirestoreOptions options;
        options.baseUrl = workspace.firestore.apiBaseUrl();
        FirestoreStore bobStore(workspace.firestore.projectId(), bobTokens.provider(), nullptr, options);
        const auto task = [](const QString &title, const QString &status) {
            Task t;
            t.taskTitle = title;
            t.phase = QStringLiteral("Optical Design");
            t.taskDescription = QStringLiteral("Written by Bob");
            t.pilot = QStringLiteral("@Bob Ray");
            t.startDate = QStringLiteral("2026/1/5");
            t.endDate = QStringLiteral("2026/1/9");
            t.priorityLevel = 2;
            t.status = status;
            return t.toJson();
        };
        QElapsedTimer shownIn;
        shownIn.start();
        test::await(bobStore.add(paths::tasks(ada.uid, projectId), task(QStringLiteral("Grind the blank"), "todo")));
        QTRY_COMPARE_WITH_TIMEOUT(textsOf(app, QStringLiteral("taskCardTitle")), QStringList{"Grind the blank"},
                                  kNetworkMs);
        qInfo("a task Bob added showed on Ada's board after %lld ms", shownIn.elapsed());

        shownIn.restart();
        test::await(bobStore.add(paths::comments(ada.uid, projectId),
                                 {{"type", "text"},
                                  {"comment", "Blank is in"},
                                  {"username", bob.name},
                                  {"created", Value::timestampMicros(QDateTime::currentMSecsSinceEpoch() * 1000)}}));
        QTRY_COMPARE_WITH_TIMEOUT(textsOf(app, QStringLiteral("messageText")), QStringList{"Blank is in"}, kNetworkMs);
        qInfo("a note Bob added showed after %lld ms", shownIn.elapsed());

        // The connection is cut; the next change still arrives once the stream is back.
        workspace.firestore.listen().dropConnections();
        shownIn.restart();
        test::await(bobStore.add(paths::tasks(ada.uid, projectId), task(QStringLiteral("Polish"), "inProgress")));
        QTRY_COMPARE_WITH_TIMEOUT(textsOf(app, QStringLiteral("taskCardTitle")),
                                  (QStringList{"Grind the blank", "Polish"}), kNetworkMs);
        qInfo("a task Bob added after the connection was cut showed after %lld ms", shownIn.elapsed());
        QVERIFY(workspace.firestore.listen().log().targetsResumed > 0);
        QCOMPARE(textsOf(app, QStringLiteral("messageText")), QStringList{"Blank is in"});
    }

    void addTaskAndShareAFile()
    {
        if (!test::authEmulatorConfigured())
            QSKIP(test::kAuthEmulatorMissing);
        test::CloudAppWorkspace workspace;
        QVERIFY(workspace.isValid());
        AppContext &context = workspace.context;

        // Two members with accounts in the emulator, each holding a copy of the project.
        const test::Account ada =
            test::seedAccount(context, "Ada Lovelace", test::uniqueEmail("ada"), "analytical-engine");
        const test::Account bob = test::seedAccount(context, "Bob Ray", test::uniqueEmail("bob"), "difference-engine");
        test::await(context.auth->signInWithEmail(ada.email, ada.password));
        test::SeededProject rig;
        rig.header = Fields{{"title", kRig}, {"subtitle", "A test bench"}, {"lead", ada.name}, {"copilot", bob.name}};
        const QString projectId = test::seedProject(context, {ada, bob}, rig);
        QVERIFY(!projectId.isEmpty());
        test::await(context.auth->signOut());
        // From here on, only what the program sends on its own.
        workspace.firestore.requests.clear();
        workspace.storage.requests.clear();

        AppDriver app(context);
        QVERIFY(app.window());
        // Wide enough for the assets and the notes beside the board.
        app.window()->resize(2000, 1300);
        test::expectPage(app, QStringLiteral("AuthScreen"), kNetworkMs);
        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), kNetworkMs);
        const QByteArray token = test::await(context.auth->idToken(false)).toUtf8();
        const QJsonObject claims = test::tokenClaims(token);
        QCOMPARE(claims.value(QStringLiteral("user_id")).toString(), ada.uid);
        QCOMPARE(claims.value(QStringLiteral("email")).toString(), ada.email);

        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig), kNetworkMs);
        app.click(QStringLiteral("projectTile"), kRig);
        test::expectPage(app, QStringLiteral("ProjectDashboard"), kNetworkMs);
        QTRY_VERIFY(context.registry.find<ProjectController>());
        auto *controller = context.registry.find<ProjectController>();
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardBody")), kNetworkMs);
        QTRY_COMPARE_WITH_TIMEOUT(controller->members()->count(), 2, kNetworkMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("boardEmptyText")), kNetworkMs);

        // A task with every field: phase from the list, pilot and co-pilot from the picker,
        // both dates from the calendar, "High Priority".
        test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        const test::TaskEntry entry{QStringLiteral("Mount the lens"), QStringLiteral("Both sides, then measure"),
                                    bob.name, ada.name};
        test::fillEveryTaskField(app, entry);
        if (QTest::currentTestFailed())
            return;
        app.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormSave"));
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        QTRY_VERIFY_WITH_TIMEOUT(app.snackTitles().contains(QStringLiteral("task added successfully")), kNetworkMs);
        QTRY_VERIFY(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle")));
        QCOMPARE(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCardTitle"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Mount the lens"));

        // Both copies hold the task, every value of its stored kind: the priority an integer.
        const QJsonObject task{{QStringLiteral("taskTitle"), text(QStringLiteral("Mount the lens"))},
                               {QStringLiteral("phase"), text(QStringLiteral("Optical Design"))},
                               {QStringLiteral("taskDescription"), text(QStringLiteral("Both sides, then measure"))},
                               {QStringLiteral("pilot"), text(QStringLiteral("@Bob Ray"))},
                               {QStringLiteral("copilot"), text(QStringLiteral("@Ada Lovelace"))},
                               {QStringLiteral("startDate"), text(entry.startDate())},
                               {QStringLiteral("endDate"), text(entry.endDate())},
                               {QStringLiteral("status"), text(QStringLiteral("todo"))},
                               {QStringLiteral("priorityLevel"), QJsonObject{{QStringLiteral("integerValue"), "1"}}}};
        for (const QString &uid : {ada.uid, bob.uid})
            QCOMPARE(storedIn(workspace.firestore, paths::tasks(uid, projectId)), QStringList{shown(task)});

        // A file shared from the attach control: the message area follows the upload through
        // its states to the file row.
        QTemporaryDir files;
        QVERIFY(files.isValid());
        // Large enough for the upload to report progress on the way.
        const QByteArray content = test::patterned(3 * 1024 * 1024);
        test::writeFile(files.filePath(kShared), content);
        QQuickItem *notes = app.item(QStringLiteral("notesSection"));
        QVERIFY(notes);
        QStringList looks;
        test::recordAreaStates(controller, notes, looks);
        const QDateTime sharedFrom = QDateTime::currentDateTimeUtc().addSecs(-1);
        app.click(QStringLiteral("attachFileButton"));
        test::answerFileDialog(app, files.filePath(kShared), false);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("messageFile")), kNetworkMs);
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isUploadFinishing(), kNetworkMs);
        const QDateTime sharedBy = QDateTime::currentDateTimeUtc().addSecs(1);
        const qsizetype starting = looks.indexOf(QStringLiteral("starting"));
        const qsizetype progress = looks.indexOf(QStringLiteral("progress"), starting + 1);
        const qsizetype finishing = looks.indexOf(QStringLiteral("finishing"), progress + 1);
        QVERIFY2(starting >= 0 && progress > starting && finishing > progress, qPrintable(looks.join(',')));
        QCOMPARE(looks.last(), QStringLiteral("list"));

        // The note in both copies points at the stored object on the file server.
        QString address;
        for (const QString &uid : {ada.uid, bob.uid}) {
            const auto stored = onlyDocumentIn(workspace.firestore, paths::comments(uid, projectId));
            QVERIFY2(stored, qPrintable(uid));
            QJsonObject fields = *stored;
            const QString created = fields.take(QStringLiteral("created"))[QStringLiteral("timestampValue")].toString();
            const QDateTime when = QDateTime::fromString(created, Qt::ISODateWithMs);
            QVERIFY2(when >= sharedFrom && when <= sharedBy, qPrintable(created));
            if (address.isEmpty())
                address = fields.value(QStringLiteral("comment"))[QStringLiteral("stringValue")].toString();
            const QJsonObject expected{{QStringLiteral("type"), text(QStringLiteral("file"))},
                                       {QStringLiteral("comment"), text(address)},
                                       {QStringLiteral("username"), text(ada.name)},
                                       {QStringLiteral("filename"), text(kShared)}};
            QCOMPARE(shown(fields), shown(expected));
        }
        const QString objectName = objectNameIn(QUrl(address), workspace.storage);
        // The object's name is the file's with its "%" written as "%25", so no two names meet.
        QString sharedObject = kShared;
        sharedObject.replace(QLatin1Char('%'), QStringLiteral("%25"));
        QVERIFY2(objectName.startsWith(QStringLiteral("files/"))
                     && objectName.endsWith(QLatin1Char('/') + sharedObject),
                 qPrintable(address));
        const auto object = workspace.storage.object(objectName);
        QVERIFY(object);
        QVERIFY(object->bytes == content);
        QCOMPARE(QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded),
                 object->downloadToken);

        // Saved back through the row: ".pdf" is added to the chosen name, the bytes are the same.
        app.click(QStringLiteral("messageFile"));
        test::answerFileDialog(app, files.filePath(QStringLiteral("copy")), true);
        const QString saved = files.filePath(QStringLiteral("copy.pdf"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), kNetworkMs);
        QTRY_VERIFY_WITH_TIMEOUT(test::readFile(saved) == content, kNetworkMs);
        QCOMPARE(errorSnackBars(app), 0);

        // Every request carried Ada's token; the download by its address needs and gets none.
        const auto &documentRequests = workspace.firestore.requests;
        QVERIFY(std::any_of(documentRequests.begin(), documentRequests.end(), [&](const test::RecordedRequest &r) {
            return r.method == "POST" && r.path.contains(QStringLiteral("/tasks"));
        }));
        for (const auto &request : documentRequests)
            QVERIFY2(request.header("authorization") == "Bearer " + token,
                     (request.method + ' ' + request.target).constData());
        int uploads = 0;
        int downloads = 0;
        for (const auto &request : workspace.storage.requests) {
            if (isMediaDownload(request)) {
                ++downloads;
                QVERIFY2(request.header("authorization").isEmpty(), request.target.constData());
            } else {
                uploads += request.method == "POST";
                QVERIFY2(request.header("authorization") == "Firebase " + token,
                         (request.method + ' ' + request.target).constData());
            }
        }
        QCOMPARE(uploads, 1);
        QCOMPARE(downloads, 1);
    }
};

QTEST_MAIN(TestE2eDashboardCloud)
#include "test_e2e_dashboard_cloud.moc"
