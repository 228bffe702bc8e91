// A project of 2,000 tasks open in a ProjectController whose to-do list is drawn by a window;
// another connection to the workspace (as another process would be) adds one task at a time.
// Prints the time from each write to the frame that shows its card (median of 20), then the
// process's CPU use over 30 s of the same dashboard left idle.
// Prints "RESULT live_update_local_ms <ms>" and, last, "RESULT idle_cpu_percent <percent>".

#include "backend/projects/project_copies.h"
#include "backend/store/local_store.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/bench_helpers.h"
#include "support/live_todo_list.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

using namespace orbel;
using orbel::test::await;

namespace {

constexpr int kIdleSeconds = 30;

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
    copy.header = Fields{
        {"projectId", bench::kLiveProject}, {"title", "Bench"}, {"subtitle", "s"}, {"lead", "Ada"}, {"copilot", "Bob"}};
    copy.members.append({bench::kLiveUid, QStringLiteral("Ada")});
    for (int i = 0; i < bench::kLiveTasks; ++i)
        copy.tasks.append(bench::liveTask(i));
    await(ProjectCopies(*store).writeCopy(bench::kLiveUid, bench::kLiveProject, copy));

    bench::OpenedProject opened(*store, bench::kLiveProject, bench::kLiveUid, bench::kLiveTasks, 10000);
    ProjectController &controller = opened.controller;
    bench::TodoListWindow window(*controller.todoTasks());

    QList<double> delays;
    for (int i = 0; i < bench::kLiveWrites; ++i)
        delays.append(window.untilShown([&] {
            await(elsewhere->add(paths::tasks(bench::kLiveUid, bench::kLiveProject),
                                 bench::liveTask(bench::kLiveTasks + i)));
        }));
    if (controller.todoTasks()->count() != bench::kLiveTasks + bench::kLiveWrites) {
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

    bench::printDelays("write elsewhere to frame", delays);
    std::printf("idle dashboard of %d tasks, %d s: %.3f %% of one core\n", bench::kLiveTasks, kIdleSeconds, cpuPercent);
    std::printf("RESULT live_update_local_ms %.1f\n", bench::median(delays));
    std::printf("RESULT idle_cpu_percent %.3f\n", cpuPercent);
    return 0;
}
