// A second program on a workspace for the fault drills: opens a project as one member and sets
// its members, as the member selection screen does, printing "changing" as the change starts and
// "done" once the controller reports it done.
//
//   members_driver WORKSPACE UID PROJECT_ID LEAD COPILOT MEMBER...
//
// Every member's name is its uid. Exits 0 when the change succeeded, 3 (after printing the
// message) when the controller showed an error snack bar.
#include "backend/store/local_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/project_member.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

#include <cstdio>

using namespace orbel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(stderr, "usage: members_driver WORKSPACE UID PROJECT_ID LEAD COPILOT MEMBER...\n");
        return 2;
    }
    const QString uid = args[2], projectId = args[3], lead = args[4], copilot = args[5];
    QList<ProjectMember> members;
    for (const QString &member : args.mid(6))
        members.append({member, member});

    auto store = LocalStore::open(args[1]);
    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller(*store, navigator, snackBars);
    int code = 1;
    QObject::connect(&snackBars, &SnackBars::shown, [&](int kind, const QString &title, const QString &) {
        code = kind == SnackBars::Error ? 3 : 0;
        std::printf("%s %s\n", kind == SnackBars::Error ? "error" : "done", qPrintable(title));
        std::fflush(stdout);
    });

    auto run = [&]() -> QCoro::Task<> {
        controller.updateProjectAndUserId(projectId, uid);
        while (controller.project().isEmpty() || controller.members()->count() == 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(2));
        // The opening's list reads may still be on their way: read them again and wait, so the
        // change copies whole lists.
        co_await controller.getProjectTasks();
        co_await controller.getProjectComments();
        co_await controller.getProjectAssets();
        const QVariantMap project = controller.project();
        std::printf("changing\n");
        std::fflush(stdout);
        co_await controller.runManageProjectMembers(copilot, lead, members, {},
                                                    project.value(QStringLiteral("subtitle")).toString(),
                                                    project.value(QStringLiteral("title")).toString());
        QCoreApplication::exit(code);
    };
    QTimer::singleShot(0, &app, [&] { run(); });
    app.exec();
    return code;
}
