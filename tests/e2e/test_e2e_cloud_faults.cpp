// A dashboard session on the cloud workspace while the document server (or the file server)
// drops, stalls or fails a request: every operation ends, in its snack bar or in its data, the
// window keeps drawing, and once the fault has passed the same operation goes through.

#include "controllers/dashboard/project_controller.h"
#include "frame_meter.h"
#include "route_steps.h"
#include "support/scripted_dialogs.h"
#include "support/workspace_seed.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace orbel;
using test::AppDriver;
using test::Fault;

Q_DECLARE_METATYPE(orbel::test::Fault)

namespace {

// Short transfer timeouts, so a stalled request fails within the test; one retry of what the
// service calls unavailable.
RestOptions drillTimeouts()
{
    RestOptions options;
    options.timeoutMs = 1500;
    options.deadlineMs = 4000;
    options.maxRetries = 1;
    options.backoffMs = 20;
    return options;
}

// An operation has ended well before this: a stalled request is given up after its timeout.
constexpr int kEndsWithinMs = 20000;
// The longest the window may go without a frame while an operation meets its fault.
constexpr qint64 kFrameBudgetMs = 2000;

const QString kRig = QStringLiteral("Lens Rig");
const QString kWriteError = QStringLiteral("Something went wrong, Please try again");

enum class Operation { OpenHome, OpenDashboard, CreateProject, AddTask, AddComment, AddAsset, ShareFile };

ProjectController *projectController(AppDriver &app)
{
    return app.context().registry.find<ProjectController>();
}

// The error snack bars shown since `from` (an index into the history).
int errorsSince(AppDriver &app, qsizetype from)
{
    const auto &history = app.context().snackBars.history();
    int n = 0;
    for (qsizetype i = from; i < history.size(); ++i)
        n += history[i].kind == SnackBars::Error;
    return n;
}

bool shownSince(AppDriver &app, qsizetype from, const QString &title)
{
    const auto &history = app.context().snackBars.history();
    for (qsizetype i = from; i < history.size(); ++i)
        if (history[i].title == title)
            return true;
    return false;
}

bool hasComment(ProjectController *c, const QString &key, const QString &value)
{
    for (int row = 0; row < c->comments()->count(); ++row)
        if (c->comments()->value(row, key).toString() == value)
            return true;
    return false;
}

bool hasAsset(ProjectController *c, const QString &pathName)
{
    for (int row = 0; row < c->assets()->count(); ++row)
        if (c->assets()->value(row, QStringLiteral("pathName")).toString() == pathName)
            return true;
    return false;
}

bool hasTodo(ProjectController *c, const QString &title)
{
    for (int row = 0; row < c->todoTasks()->count(); ++row)
        if (c->todoTasks()->value(row, QStringLiteral("taskTitle")).toString() == title)
            return true;
    return false;
}

class CloudSession {
public:
    CloudSession() : workspace(drillTimeouts()) {}

    bool seed()
    {
        AppContext &context = workspace.context;
        ada = test::seedAccount(context, "Ada Lovelace", test::uniqueEmail("ada"), "analytical-engine");
        bob = test::seedAccount(context, "Bob Ray", test::uniqueEmail("bob"), "difference-engine");
        // Documents are written on Ada's behalf.
        test::await(context.auth->signInWithEmail(ada.email, ada.password));
        test::SeededProject rig;
        rig.header = Fields{{"title", kRig}, {"subtitle", "A test bench"}, {"lead", ada.name}, {"copilot", bob.name}};
        rig.tasks = {Fields{{"taskTitle", "Grind"},
                            {"phase", "3D Design"},
                            {"taskDescription", ""},
                            {"pilot", ""},
                            {"copilot", ""},
                            {"startDate", "2025/3/1"},
                            {"endDate", "2025/3/9"},
                            {"status", "todo"},
                            {"priorityLevel", 2}}};
        rig.comments = {Fields{{"type", "text"},
                               {"comment", "Kick-off"},
                               {"username", bob.name},
                               {"created", Value::timestamp(QDateTime::currentDateTimeUtc().addDays(-1))}}};
        projectId = test::seedProject(context, {ada, bob}, rig);
        test::await(context.auth->signOut());
        return !projectId.isEmpty();
    }

    test::CloudAppWorkspace workspace;
    test::Account ada;
    test::Account bob;
    QString projectId;
};

} // namespace

class TestE2eCloudFaults : public QObject {
    Q_OBJECT
private slots:
    // One function per operation, each with every fault.
    void openHome_data() { faults(); }
    void openHome() { drill(Operation::OpenHome); }
    void openDashboard_data() { faults(); }
    void openDashboard() { drill(Operation::OpenDashboard); }
    void createProject_data() { faults(); }
    void createProject() { drill(Operation::CreateProject); }
    void addTask_data() { faults(); }
    void addTask() { drill(Operation::AddTask); }
    void addComment_data() { faults(); }
    void addComment() { drill(Operation::AddComment); }
    void addAsset_data() { faults(); }
    void addAsset() { drill(Operation::AddAsset); }
    void shareFile_data() { faults(); }
    void shareFile() { drill(Operation::ShareFile); }

private:
    static void faults()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("dropped") << Fault::DropConnection;
        QTest::newRow("stalled") << Fault::Stall;
        QTest::newRow("500") << Fault::InternalError;
        QTest::newRow("503") << Fault::Unavailable;
        QTest::newRow("not JSON") << Fault::MalformedJson;
    }

    void drill(Operation operation)
    {
        if (!test::authEmulatorConfigured())
            QSKIP(test::kAuthEmulatorMissing);
        QFETCH(Fault, fault);
        CloudSession session;
        QVERIFY(session.workspace.isValid());
        QVERIFY(session.seed());
        AppContext &context = session.workspace.context;
        // Files go to the file server; everything else to the document server.
        test::LoopbackHttpServer &server = operation == Operation::ShareFile
                                               ? static_cast<test::LoopbackHttpServer &>(session.workspace.storage)
                                               : session.workspace.firestore;

        AppDriver app(context);
        QVERIFY(app.window());
        // Wide and tall enough for the assets and notes beside the board.
        app.window()->resize(2000, 1300);
        test::FrameMeter meter(app.window());
        test::expectPage(app, QStringLiteral("AuthScreen"));
        qsizetype mark = 0;
        qsizetype storedBefore = 0;
        QElapsedTimer clock;
        const auto arm = [&] {
            mark = app.context().snackBars.history().size();
            storedBefore = session.workspace.firestore.documentCount();
            server.failNext(fault);
            meter.restart();
            clock.start();
        };
        // The fault fell on this operation, which ended within the budget of frames.
        const auto ended = [&](bool failed) {
            qInfo("ended in %s after %lld ms, longest gap between frames %lld ms", failed ? "its failure" : "its data",
                  clock.elapsed(), meter.longestGapMs());
            QCOMPARE(server.pendingFaults(), 0);
            QVERIFY2(meter.longestGapMs() < kFrameBudgetMs, qPrintable(QString::number(meter.longestGapMs())));
        };

        if (operation == Operation::OpenHome) {
            arm();
            test::signIn(app, session.ada.email, session.ada.password);
            test::expectPage(app, QStringLiteral("RecentProjects"), kEndsWithinMs);
            // The projects, or the message that they could not be loaded.
            QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig)
                                         || app.item(QStringLiteral("projectsFailed")),
                                     kEndsWithinMs);
            ended(app.item(QStringLiteral("projectsFailed")) != nullptr);
            if (app.item(QStringLiteral("projectsFailed"))) {
                app.click(QStringLiteral("projectsRetry"));
                QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig), kEndsWithinMs);
            }
            return;
        }

        test::signIn(app, session.ada.email, session.ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), kEndsWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig), kEndsWithinMs);

        if (operation == Operation::CreateProject) {
            app.click(QStringLiteral("createProjectButton"));
            QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
            app.type(QStringLiteral("projectNameField"), QStringLiteral("Telescope"));
            app.type(QStringLiteral("projectDescriptionField"), QStringLiteral("Grinding the mirror"));
            arm();
            app.click(QStringLiteral("confirmProjectButton"));
            QTRY_VERIFY_WITH_TIMEOUT(shownSince(app, mark, QStringLiteral("Project created successfully"))
                                         || errorsSince(app, mark) > 0,
                                     kEndsWithinMs);
            ended(errorsSince(app, mark) > 0);
            if (errorsSince(app, mark) > 0) {
                // The dialog is still at hand (or opened again) and the second try goes through.
                app.waitUntilSettled();
                if (!app.item(QStringLiteral("confirmProjectButton"))) {
                    QTRY_VERIFY(app.item(QStringLiteral("createProjectButton")));
                    app.click(QStringLiteral("createProjectButton"));
                    QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
                    app.type(QStringLiteral("projectNameField"), QStringLiteral("Telescope"));
                    app.type(QStringLiteral("projectDescriptionField"), QStringLiteral("Grinding the mirror"));
                }
                mark = app.context().snackBars.history().size();
                app.click(QStringLiteral("confirmProjectButton"));
                QTRY_VERIFY_WITH_TIMEOUT(shownSince(app, mark, QStringLiteral("Project created successfully")),
                                         kEndsWithinMs);
            }
            test::expectPage(app, QStringLiteral("ProjectDashboard"), kEndsWithinMs);
            return;
        }

        // Into the dashboard.
        if (operation == Operation::OpenDashboard)
            arm();
        app.click(QStringLiteral("projectTile"), kRig);
        test::expectPage(app, QStringLiteral("ProjectDashboard"), kEndsWithinMs);
        QTRY_VERIFY(projectController(app));
        ProjectController *controller = projectController(app);
        if (operation == Operation::OpenDashboard) {
            // The page settles: the project, or the message that it could not be loaded.
            QTRY_VERIFY_WITH_TIMEOUT(
                !app.item(QStringLiteral("dashboardSpinner"))
                    && (app.item(QStringLiteral("dashboardBody")) || app.item(QStringLiteral("dashboardLoadFailed"))),
                kEndsWithinMs);
            ended(app.item(QStringLiteral("dashboardLoadFailed")) != nullptr);
            if (app.item(QStringLiteral("dashboardLoadFailed")))
                app.click(QStringLiteral("dashboardRetry"));
            else {
                // A list whose read failed shows empty until the project is opened again.
                app.click(QStringLiteral("appBarLogo"));
                test::expectPage(app, QStringLiteral("RecentProjects"));
                QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kRig), kEndsWithinMs);
                app.click(QStringLiteral("projectTile"), kRig);
                test::expectPage(app, QStringLiteral("ProjectDashboard"), kEndsWithinMs);
                QTRY_VERIFY(projectController(app));
                controller = projectController(app);
            }
            QTRY_COMPARE_WITH_TIMEOUT(controller->project().value(QStringLiteral("title")).toString(), kRig,
                                      kEndsWithinMs);
            QTRY_VERIFY_WITH_TIMEOUT(hasTodo(controller, QStringLiteral("Grind")), kEndsWithinMs);
            QTRY_VERIFY_WITH_TIMEOUT(hasComment(controller, QStringLiteral("comment"), QStringLiteral("Kick-off")),
                                     kEndsWithinMs);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(hasTodo(controller, QStringLiteral("Grind")), kEndsWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(controller->members()->count() == 2, kEndsWithinMs);

        // One write, then the same again once the fault has passed if it failed.
        std::function<void(bool)> start;
        std::function<bool()> done;
        QString success;
        if (operation == Operation::AddTask) {
            start = [&](bool withFault) {
                test::useDashboardShortcut(app, QStringLiteral("addNewTaskShortcut"));
                QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
                app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
                app.type(QStringLiteral("taskNameField"), QStringLiteral("Polish"));
                app.wheelIntoView(QStringLiteral("taskFormSave"), QStringLiteral("taskFormScroll"));
                if (withFault)
                    arm();
                app.click(QStringLiteral("taskFormSave"));
            };
            done = [&] { return hasTodo(controller, QStringLiteral("Polish")) && !controller->isTaskUpdating(); };
            success = QStringLiteral("task added successfully");
        } else if (operation == Operation::AddComment) {
            start = [&](bool withFault) {
                app.type(QStringLiteral("commentInput"), QStringLiteral("Mirror polished"));
                if (withFault)
                    arm();
                app.click(QStringLiteral("sendCommentButton"));
            };
            // The note shows at once; it has ended when both copies hold it (or the write failed).
            done = [&] {
                return hasComment(controller, QStringLiteral("comment"), QStringLiteral("Mirror polished"))
                       && session.workspace.firestore.documentCount() >= storedBefore + 2;
            };
        } else if (operation == Operation::AddAsset) {
            start = [&](bool withFault) {
                app.waitUntilSettled();
                if (!app.item(QStringLiteral("addAssetButton"))) {
                    app.click(QStringLiteral("assetsMenuButton"));
                    QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
                }
                app.click(QStringLiteral("addAssetButton"));
                QTRY_VERIFY(app.drawerOpened(QStringLiteral("addAssetPopUp")));
                app.type(QStringLiteral("assetUrlField"), QStringLiteral("https://example.org/drawings"));
                app.type(QStringLiteral("assetNameField"), QStringLiteral("Drawings"));
                if (withFault)
                    arm();
                app.click(QStringLiteral("assetSubmit"));
            };
            done = [&] {
                return hasAsset(controller, QStringLiteral("Drawings"))
                       && session.workspace.firestore.documentCount() >= storedBefore + 2;
            };
        } else {
            // The file chooser answers with a file of ours.
            static test::ScriptedDialogs dialogs;
            const QString file = session.workspace.context.workspaceDir + QStringLiteral("/measurements.csv");
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(64 * 1024, 'x'));
            out.close();
            dialogs.answers = {file, file};
            controller->setFileDialogs(&dialogs);
            start = [&](bool withFault) {
                if (withFault)
                    arm();
                app.click(QStringLiteral("attachFileButton"));
            };
            done = [&] {
                return hasComment(controller, QStringLiteral("filename"), QStringLiteral("measurements.csv"))
                       && !controller->isFileUploading() && !controller->isUploadFinishing();
            };
        }

        start(true);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(done() || errorsSince(app, mark) > 0, kEndsWithinMs);
        ended(errorsSince(app, mark) > 0);
        if (errorsSince(app, mark) > 0) {
            const auto &shown = app.context().snackBars.history().last();
            QVERIFY2(shown.title == kWriteError || shown.message == kWriteError, qPrintable(shown.title));
            // Nothing is left waiting: the board and the notes take input again.
            QTRY_VERIFY(!controller->isTaskUpdating() && !controller->isFileUploading()
                        && !controller->isUploadFinishing());
            const qsizetype before = app.context().snackBars.history().size();
            storedBefore = session.workspace.firestore.documentCount();
            QTRY_VERIFY(!app.anyPopupShown());
            start(false);
            QTRY_VERIFY_WITH_TIMEOUT(done(), kEndsWithinMs);
            QCOMPARE(errorsSince(app, before), 0);
        }
        if (!success.isEmpty())
            QTRY_VERIFY(shownSince(app, mark, success));
        // Bob's copy got the change too (the fault fell on one request of the fan-out at most).
        if (operation == Operation::AddTask) {
            const auto tasks = test::await(context.store->list(paths::tasks(session.bob.uid, session.projectId)));
            QVERIFY(std::any_of(tasks.begin(), tasks.end(),
                                [](const Document &d) { return d.string("taskTitle") == QStringLiteral("Polish"); }));
        }
    }
};

QTEST_MAIN(TestE2eCloudFaults)
#include "test_e2e_cloud_faults.moc"
