// A project of 2,000 tasks open in a ProjectController whose to-do list is drawn by a window;
// another connection to the workspace (as another process would be) adds one task at a time.
// Prints the time from each write to the frame that shows its card (median of 20), then the
// process's CPU use over 30 s of the same dashboard left idle.
// Prints "RESULT live_update_local_ms <ms>" and, last, "RESULT idle_cpu_percent <percent>".

#include "backend/projects/project_copies.h"
#include "backend/store/local_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/task.h"
#include "support/await.h"
#include "support/bench_helpers.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

using namespace orbel;
using orbel::test::await;

namespace {

const QString kProject = QStringLiteral("benchproject00000001");
const QString kUid = QStringLiteral("ada");
constexpr int kTasks = 2000;
constexpr int kWrites = 20;
constexpr int kIdleSeconds = 30;

Task taskNumber(int i)
{
    Task t;
    t.taskTitle = QStringLiteral("Task %1").arg(i);
    t.phase = QStringLiteral("Build");
    t.taskDescription = QStringLiteral("Description of task %1").arg(i);
    t.pilot = QStringLiteral("@Ada");
    t.startDate = QStringLiteral("2026/1/5");
    t.endDate = QStringLiteral("2026/1/9");
    t.priorityLevel = 2;
    t.status = QStringLiteral("todo");
    return t;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreenSoftwareUnlessSet();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    auto store = LocalStore::open(dir.path());
    auto elsewhere = LocalStore::open(dir.path());
    ProjectCopy copy;
    copy.header =
        Fields{{"projectId", kProject}, {"title", "Bench"}, {"subtitle", "s"}, {"lead", "Ada"}, {"copilot", "Bob"}};
    copy.members.append({kUid, QStringLiteral("Ada")});
    for (int i = 0; i < kTasks; ++i)
        copy.tasks.append(taskNumber(i).toJson());
    await(ProjectCopies(*store).writeCopy(kUid, kProject, copy));

    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller(*store, navigator, snackBars);
    controller.updateProjectAndUserId(kProject, kUid);
    bench::waitFor([&] { return controller.todoTasks()->count() == kTasks; });

    QQuickView view;
    view.rootContext()->setContextProperty(QStringLiteral("tasks"), controller.todoTasks());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(400, 800);
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick\n"
                                       "ListView { model: tasks; delegate: Text { text: fields.taskTitle } }")));
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] { ++frames; });
    view.show();
    bench::waitFor([&] { return frames > 0; });

    QList<double> delays;
    for (int i = 0; i < kWrites; ++i) {
        const int before = controller.todoTasks()->count();
        QElapsedTimer clock;
        clock.start();
        await(elsewhere->add(paths::tasks(kUid, kProject), taskNumber(kTasks + i).toJson()));
        bench::waitFor([&] { return controller.todoTasks()->count() > before; });
        const int framesThen = frames;
        bench::waitFor([&] { return frames > framesThen; }, 2000);
        delays.append(double(clock.nsecsElapsed()) / 1e6);
    }
    if (controller.todoTasks()->count() != kTasks + kWrites) {
        std::fprintf(stderr, "the writes did not all show\n");
        return 1;
    }

    QElapsedTimer idle;
    idle.start();
    const double cpuBefore = cpuSeconds();
    // A plain event loop: nothing runs unless the program itself has something to do.
    QEventLoop loop;
    QTimer::singleShot(kIdleSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpuPercent = (cpuSeconds() - cpuBefore) / (double(idle.nsecsElapsed()) / 1e9) * 100.0;

    std::printf("write elsewhere to frame, %d writes: min %.1f ms, median %.1f ms, max %.1f ms\n", kWrites,
                *std::min_element(delays.begin(), delays.end()), bench::median(delays),
                *std::max_element(delays.begin(), delays.end()));
    std::printf("idle dashboard of %d tasks, %d s: %.3f %% of one core\n", kTasks, kIdleSeconds, cpuPercent);
    std::printf("RESULT live_update_local_ms %.1f\n", bench::median(delays));
    std::printf("RESULT idle_cpu_percent %.3f\n", cpuPercent);
    return 0;
}
