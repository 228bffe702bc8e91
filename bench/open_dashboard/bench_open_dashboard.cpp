// Opening a project's dashboard in the whole program on a local workspace, in a 1600 x 1000
// window (offscreen, software scene graph unless the environment picks another): the time from
// the home screen's push of the dashboard (as a tile's click makes it) to the first frame whose
// task board holds every task and fills each column's view with cards, for a project of 50,000
// tasks against one of 100 tasks, in one run, opened by turns. The floor is the 100-task project:
// the same page, panels and cards in view, so what grows with the tasks is what the ratio counts:
// the one read of the tasks on the store's worker (its rows stepped through, their decoding shared
// with the thread pool) and sorting them into the three lists the columns show; the lists' search
// keys and the filter's folded texts are made after that frame. One cost the floor does not
// share: the page fades in as it is pushed, and the 100-task board is there in the fade's first
// frames, while the page is still all but transparent and next to nothing is drawn, whereas the
// 50,000-task board comes some frames later, when the software renderer blends the whole
// half-transparent page (15 to 25 ms a frame here; without the fade the ratio is about 1.3).
// Each opening starts once the last one's page and controller are gone and what they held is
// freed (a long list is freed on the thread pool): freeing 50,000 tasks takes about 30 ms, which
// the next opening, a 100-task one as often as not, would otherwise count and the floor with it.
// Each figure is the median of several openings. Prints the figures, then last
// "RESULT open_dashboard_50000 <ratio>".

#include "controllers/accounts/auth_controller.h"
#include "controllers/dashboard/project_controller.h"
#include "support/bench_helpers.h"
#include "support/board_view.h"
#include "support/program_bench.h"

#include <QPointer>
#include <QThreadPool>

#include <cstdio>

using namespace orbel;
using namespace orbel::bench;

namespace {

constexpr int fewTasks = 100;
constexpr int manyTasks = 50000;
constexpr int repetitions = 5;

const QString email = QStringLiteral("ada@orbel.example");

// Every task on the board and each column's view full of cards.
bool showsFullColumns(ProgramUnderBench &program, int tasks)
{
    if (program.page() != QLatin1String("ProjectDashboard"))
        return false;
    auto *controller = program.context.registry.find<ProjectController>();
    if (!controller
        || controller->todoTasks()->count() + controller->inProgressTasks()->count()
                   + controller->completedTasks()->count()
               != tasks)
        return false;
    return cardsInView(program.window()) > 0;
}

double openFrame(ProgramUnderBench &program, const QString &projectId, int tasks)
{
    const double ms = program.untilFrameShows(
        [&] {
            program.context.navigator.push(QStringLiteral("ProjectDashboard"), {{"projectId", projectId}});
        },
        [&] { return showsFullColumns(program, tasks); }, "the dashboard's full columns");
    program.waitForPage(QStringLiteral("ProjectDashboard"));
    const QPointer<ProjectController> controller = program.context.registry.find<ProjectController>();
    program.context.navigator.pop();
    program.waitForPage(QStringLiteral("RecentProjects"));
    // The dashboard's controller goes with its page, and what it held is freed (a long list on
    // the thread pool) before the next opening starts, which would otherwise count it.
    waitFor([&] { return !controller; });
    if (controller)
        fail(QStringLiteral("the dashboard's controller stayed after its page left"));
    QThreadPool::globalInstance()->waitForDone();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    ProgramBench bench(argc, argv, {benchPlan(email, {fewTasks, manyTasks})}, ProgramBench::Start::SignedIn);
    const seeding::SeededWorkspace &seeded = bench.workspace.seeded();
    ProgramUnderBench &program = bench.program;
    // Warm-up: the dashboard's first use of its components, fonts and glyphs.
    openFrame(program, seeded.projectIds[0], fewTasks);

    QList<double> few, many;
    for (int i = 0; i < repetitions; ++i) {
        // Taken in turns, each going first every other run.
        for (int turn = 0; turn < 2; ++turn) {
            const bool large = (turn == 0) == (i % 2 == 0);
            (large ? many : few)
                .append(openFrame(program, seeded.projectIds[large ? 1 : 0], large ? manyTasks : fewTasks));
        }
    }
    const double fewMs = median(few), manyMs = median(many);
    std::printf("dashboard to its first frame with full columns, median of %d: %d tasks %.2f ms, %d tasks %.2f ms\n",
                repetitions, fewTasks, fewMs, manyTasks, manyMs);
    std::printf("RESULT open_dashboard_50000 %.2f\n", manyMs / fewMs);
    return 0;
}
