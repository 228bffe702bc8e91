// A second program on a workspace for the fault drills: opens a project as one member and adds
// tasks one after another, each written to every member's copy, printing "done <n>" once task n
// is in every copy.
//
//   fanout_driver WORKSPACE UID PROJECT_ID TAG COUNT
//
// Exits 0 when every write succeeded, 3 (after printing the message) when the controller showed
// an error snack bar.
#include "backend/store/local_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/task.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

#include <cstdio>

using namespace orbel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: fanout_driver WORKSPACE UID PROJECT_ID TAG COUNT\n");
        return 2;
    }
    const QString uid = args[2], projectId = args[3], tag = args[4];
    const int count = args[5].toInt();

    auto store = LocalStore::open(args[1]);
    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller(*store, navigator, snackBars);
    int code = 0;
    QObject::connect(&snackBars, &SnackBars::shown, [&](int kind, const QString &title, const QString &) {
        if (kind == SnackBars::Error) {
            std::printf("error %s\n", qPrintable(title));
            std::fflush(stdout);
            code = 3;
        }
    });

    auto run = [&]() -> QCoro::Task<> {
        controller.updateProjectAndUserId(projectId, uid);
        while (controller.members()->count() == 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        for (int i = 0; i < count && code == 0; ++i) {
            Task task;
            task.taskTitle = QStringLiteral("%1-%2").arg(tag).arg(i);
            task.phase = QStringLiteral("3D Design");
            task.startDate = QStringLiteral("2027/1/4");
            task.endDate = QStringLiteral("2027/1/9");
            task.priorityLevel = 2;
            co_await controller.runAddNewTask(task);
            if (code == 0) {
                std::printf("done %d\n", i);
                std::fflush(stdout);
            }
        }
        QCoreApplication::exit(code);
    };
    QTimer::singleShot(0, &app, [&] { run(); });
    app.exec();
    return code;
}
