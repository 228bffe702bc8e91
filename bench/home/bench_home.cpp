// The home screen of the whole program on a local workspace, in a 1600 x 1000 window (offscreen,
// software scene graph unless the environment picks another), for an account of 3,000 projects
// against one of 10 projects, in one run, signed in by turns: the time from the sign-in (the
// session's login, as the sign-in button calls it) to the first frame that shows the project
// tiles and "See all", as a user waits for it. The floor is the 10-project account: the same
// password check, profile reads and tiles, so what grows with the projects (the listing read on
// the store's worker, the entry models, the tiles' bindings) is all the ratio counts. The part
// from the sign-in handing over to the home screen is printed too. Each figure is the median of
// several sign-ins. Then the "See all" grid's first frame for both accounts, for comparison.
// Prints the figures, then last "RESULT home_projects_3000 <ratio>".

#include "controllers/accounts/auth_controller.h"
#include "support/bench_helpers.h"
#include "support/program_bench.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace orbel;
using namespace orbel::bench;

namespace {

constexpr int fewProjects = 10;
constexpr int manyProjects = 3000;
constexpr int repetitions = 5;

const QString fewEmail = QStringLiteral("few@orbel.example");
const QString manyEmail = QStringLiteral("many@orbel.example");

// A frame with the tiles: a project tile and "See all" on the page.
bool showsTiles(ProgramUnderBench &program)
{
    return program.page() == QLatin1String("RecentProjects")
           && !program.visibleItems(QStringLiteral("projectTile")).isEmpty()
           && !program.visibleItems(QStringLiteral("seeAllTile")).isEmpty();
}

struct HomeFrame {
    double fromSignIn = 0;   // from the login call
    double fromHandOver = 0; // from the navigation to the home screen
};

// From the sign-in to the home screen's first frame with tiles.
HomeFrame homeFrame(ProgramUnderBench &program, const QString &email)
{
    QElapsedTimer sinceLogin;
    double navigatedAt = -1;
    const auto connection =
        QObject::connect(&program.context.navigator, &Navigator::pushRequested, [&](const QString &page) {
            if (page == QLatin1String("RecentProjects") && navigatedAt < 0)
                navigatedAt = sinceLogin.nsecsElapsed() / 1e6;
        });
    program.waitForPage(QStringLiteral("AuthScreen"));
    const double shown = program.untilFrameShows(
        [&] {
            sinceLogin.start();
            program.session()->login(email, QLatin1String(kBenchPassword));
        },
        [&] { return showsTiles(program); }, "the home screen's tiles");
    QObject::disconnect(connection);
    if (navigatedAt < 0)
        fail(QStringLiteral("the sign-in did not go to the home screen"));
    program.waitForPage(QStringLiteral("RecentProjects"));
    return {shown, shown - navigatedAt};
}

// From "See all" to the grid's first frame with tiles.
double seeAllFrame(ProgramUnderBench &program)
{
    const double ms = program.untilFrameShows(
        [&] { program.context.navigator.push(QStringLiteral("SeeAllProjects")); },
        [&] {
            const auto grids = program.visibleItems(QStringLiteral("projectGrid"));
            return program.page() == QLatin1String("SeeAllProjects") && grids.size() == 1
                   && !program.visibleItems(QStringLiteral("projectTile"), grids.first()).isEmpty();
        },
        "the grid's tiles");
    program.waitForPage(QStringLiteral("SeeAllProjects"));
    program.context.navigator.pop();
    program.waitForPage(QStringLiteral("RecentProjects"));
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    ProgramBench bench(
        argc, argv,
        {benchPlan(fewEmail, QList<int>(fewProjects, 0)), benchPlan(manyEmail, QList<int>(manyProjects, 0))});
    ProgramUnderBench &program = bench.program;
    // Warm-up: the home screen's first use of its components, fonts and glyphs.
    homeFrame(program, fewEmail);
    program.signOut();

    QList<double> few, many, fewHandOver, manyHandOver, gridFew, gridMany;
    for (int i = 0; i < repetitions; ++i) {
        // Taken in turns, each going first every other run.
        for (int turn = 0; turn < 2; ++turn) {
            const bool large = (turn == 0) == (i % 2 == 0);
            const HomeFrame home = homeFrame(program, large ? manyEmail : fewEmail);
            (large ? many : few).append(home.fromSignIn);
            (large ? manyHandOver : fewHandOver).append(home.fromHandOver);
            (large ? gridMany : gridFew).append(seeAllFrame(program));
            program.signOut();
        }
    }
    const double fewMs = median(few), manyMs = median(many);
    std::printf("sign-in to the home screen's first frame with tiles, median of %d: %d projects %.2f ms, "
                "%d projects %.2f ms\n",
                repetitions, fewProjects, fewMs, manyProjects, manyMs);
    std::printf("of which from the hand-over to the home screen: %d projects %.2f ms, %d projects %.2f ms (ratio "
                "%.2f)\n",
                fewProjects, median(fewHandOver), manyProjects, median(manyHandOver),
                median(manyHandOver) / median(fewHandOver));
    std::printf("\"See all\" to the grid's first frame: %d projects %.2f ms, %d projects %.2f ms\n", fewProjects,
                median(gridFew), manyProjects, median(gridMany));
    std::printf("RESULT home_projects_3000 %.2f\n", manyMs / fewMs);
    return 0;
}
