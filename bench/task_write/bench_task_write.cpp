// One task write on the open dashboard of the whole program on a local workspace, in a
// 1600 x 1000 window (offscreen, software scene graph unless the environment picks another): in
// a project of 50,000 tasks against one of 100 tasks, in one run, by turns, three writes as the
// board and the forms make them: adding a task (addNewTask), moving one (addToInProgress) and
// editing one (updateTask). Each is timed from the call until a frame shows the write with full
// columns, plus a short settling time for what follows it (the copy's own report of the write,
// the status updates a move issues without waiting). The figure of a write is the window
// thread's longest gap in that time: the longest stretch in which the thread that draws the
// window ran no timer of 1 ms, so it includes any frame drawn meanwhile. The floor is the same
// write in the 100-task project: the same page, cards in view, store writes and frames, about one
// software-drawn frame of the board (1 to 2.5 ms here; a move's is the largest, as its card is
// drawn anew in another column), so what grows with the tasks (a reread and its hand-over, a pass
// over the lists' rows) is all the ratio counts. The bench's own checks look only at the rows a
// change names, so they cost the same on both sides. Each figure is the median of several turns.
// The bench also counts the frames after the busy state in which the board shows no cards, or a
// column short of them (the busy text itself stands in for the cards while an add or edit runs);
// there should be none. The time until the board shows the write is printed too: the store finds
// an edited task in each copy through the workspace's index of titles and descriptions, on its
// worker thread, so it stays about the same at any size. Were it to grow again, the busy text
// would be drawn meanwhile, and the frame that brings the cards back, drawing every card in view,
// would become the edit's longest gap.
// Prints per write the gaps, the time until the board shows the write and those frames, then
// the ratio of each write and last "RESULT task_write_50000 <ratio>", the largest of the three.

#include "controllers/accounts/auth_controller.h"
#include "controllers/dashboard/project_controller.h"
#include "support/bench_helpers.h"
#include "support/board_view.h"
#include "support/program_bench.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace orbel;
using namespace orbel::bench;

namespace {

constexpr int fewTasks = 100;
constexpr int manyTasks = 50000;
constexpr int turns = 5;
// Time after a write's end in which its stragglers (a reread's answer, the status updates a move
// issues without waiting) still count.
constexpr int settleMs = 150;

const QString email = QStringLiteral("ada@orbel.example");

enum Write { Add, Move, Edit };
constexpr const char *writeNames[] = {"add", "move", "edit"};

struct Measure {
    double longestGapMs = 0;
    double shownMs = 0;
    int framesWithoutCards = 0;
};

int totalTasks(ProjectController &c)
{
    return c.todoTasks()->count() + c.inProgressTasks()->count() + c.completedTasks()->count();
}

// Whether a row with this title has come into the list since the arrival was made. It looks only
// at the rows each change names, so the check a frame makes costs the same at any length.
class Arrival {
public:
    Arrival(const StoredEntriesModel &list, QString title) : m_list(list), m_title(std::move(title))
    {
        m_inserted = QObject::connect(&list, &QAbstractItemModel::rowsInserted,
                                      [this](const QModelIndex &, int first, int last) { look(first, last); });
        m_changed =
            QObject::connect(&list, &QAbstractItemModel::dataChanged,
                             [this](const QModelIndex &from, const QModelIndex &to) { look(from.row(), to.row()); });
    }
    ~Arrival()
    {
        QObject::disconnect(m_inserted);
        QObject::disconnect(m_changed);
    }
    Arrival(const Arrival &) = delete;
    Arrival &operator=(const Arrival &) = delete;

    bool seen() const { return m_seen; }

private:
    void look(int first, int last)
    {
        for (int row = first; row <= last && !m_seen; ++row)
            m_seen = m_list.documents().at(row).string(QStringLiteral("taskTitle")) == m_title;
    }

    const StoredEntriesModel &m_list;
    QString m_title;
    bool m_seen = false;
    QMetaObject::Connection m_inserted, m_changed;
};

// From `start` until `shown` holds at a frame swap, then the settling time: the longest gap of
// the window's thread, when the board first showed the write, and the frames in between that
// show no cards while the board is not busy.
Measure timeWrite(ProgramUnderBench &program, ProjectController &controller, const std::function<void()> &start,
                  const std::function<bool()> &shown, const char *what)
{
    Measure m;
    QElapsedTimer clock;
    qint64 last = 0;
    bool done = false;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        m.longestGapMs = std::max(m.longestGapMs, (now - last) / 1e6);
        last = now;
    });
    const auto swaps = QObject::connect(
        program.window(), &QQuickWindow::frameSwapped, program.window(),
        [&] {
            if (done || controller.isTaskUpdating())
                return;
            if (cardsInView(program.window()) <= 0)
                ++m.framesWithoutCards;
            if (shown()) {
                m.shownMs = clock.nsecsElapsed() / 1e6;
                done = true;
            }
        },
        Qt::DirectConnection);
    clock.start();
    ticks.start();
    start();
    waitFor(
        [&] {
            if (!done)
                program.window()->update();
            return done;
        },
        60000);
    QObject::disconnect(swaps);
    if (!done)
        fail(QStringLiteral("no frame showed the %1 within a minute").arg(QLatin1String(what)));
    const qint64 end = clock.elapsed() + settleMs;
    waitFor([&] { return clock.elapsed() >= end; }, settleMs + 1000);
    ticks.stop();
    return m;
}

bool showsFullColumns(ProgramUnderBench &program, ProjectController &controller, int tasks)
{
    return !controller.isTaskUpdating() && totalTasks(controller) == tasks && cardsInView(program.window()) > 0;
}

ProjectController &openDashboard(ProgramUnderBench &program, const QString &projectId, int tasks)
{
    program.context.navigator.push(QStringLiteral("ProjectDashboard"), {{"projectId", projectId}});
    program.waitForPage(QStringLiteral("ProjectDashboard"));
    ProjectController *controller = nullptr;
    waitFor(
        [&] {
            controller = program.context.registry.find<ProjectController>();
            return controller && controller->members()->count() > 0 && showsFullColumns(program, *controller, tasks);
        },
        60000);
    if (!controller || !showsFullColumns(program, *controller, tasks))
        fail(QStringLiteral("the dashboard of %1 tasks did not fill its columns").arg(tasks));
    return *controller;
}

void closeDashboard(ProgramUnderBench &program)
{
    program.context.navigator.pop();
    program.waitForPage(QStringLiteral("RecentProjects"));
    waitFor([&] { return !program.context.registry.find<ProjectController>(); });
}

QString text(const Document &task, const char *key)
{
    return task.string(QLatin1String(key));
}

int priority(const Document &task)
{
    const auto v = task.value(QStringLiteral("priorityLevel"));
    return v && v->isInteger() ? int(v->toInteger()) : 1;
}

// The three writes on one opened project; `turn` keeps the titles of every turn apart.
void writeOnce(ProgramUnderBench &program, const QString &projectId, int tasks, int turn, QList<Measure> (&out)[3])
{
    ProjectController &c = openDashboard(program, projectId, tasks);
    // Opening the page is no part of a write.
    waitFor([] { return false; }, 300);

    const QString added = QStringLiteral("Added by the bench, turn %1").arg(turn);
    const Arrival addedShows(*c.todoTasks(), added);
    out[Add].append(timeWrite(
        program, c,
        [&] {
            c.addNewTask("@Bob Ray", "2026/1/2", "3D Design", "@Ada Lovelace", 2, "2025/1/2",
                         "One more step for the bench.", added);
        },
        [&] { return showsFullColumns(program, c, tasks + 1) && addedShows.seen(); }, "added task"));

    // The first task in Todo has no twin (every seeded and added title is its own).
    const Document moving = c.todoTasks()->documents().constFirst();
    const QString movingTitle = text(moving, "taskTitle");
    const int todoBefore = c.todoTasks()->count();
    const Arrival movedShows(*c.inProgressTasks(), movingTitle);
    out[Move].append(timeWrite(
        program, c,
        [&] {
            c.addToInProgress(text(moving, "copilot"), text(moving, "endDate"), text(moving, "phase"),
                              text(moving, "pilot"), priority(moving), text(moving, "startDate"), "todo",
                              text(moving, "taskDescription"), movingTitle);
        },
        [&] {
            return showsFullColumns(program, c, tasks + 1) && movedShows.seen()
                   && c.todoTasks()->count() == todoBefore - 1;
        },
        "moved task"));

    const Document editing = c.completedTasks()->documents().constFirst();
    const QString edited = text(editing, "taskTitle") + QStringLiteral(" (edited in turn %1)").arg(turn);
    const Arrival editShows(*c.completedTasks(), edited);
    out[Edit].append(timeWrite(
        program, c,
        [&] {
            c.updateTask(text(editing, "copilot"), text(editing, "endDate"), text(editing, "taskDescription"),
                         text(editing, "taskTitle"), "Optical Design", text(editing, "pilot"), priority(editing),
                         text(editing, "startDate"), text(editing, "status"), text(editing, "taskDescription"), edited);
        },
        [&] { return showsFullColumns(program, c, tasks + 1) && editShows.seen(); }, "edited task"));

    closeDashboard(program);
}

double medianOf(const QList<Measure> &measures, double Measure::*field)
{
    QList<double> values;
    for (const Measure &m : measures)
        values.append(m.*field);
    return median(values);
}

int sumOf(const QList<Measure> &measures)
{
    int n = 0;
    for (const Measure &m : measures)
        n += m.framesWithoutCards;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    ProgramBench bench(argc, argv, {benchPlan(email, {fewTasks, manyTasks})}, ProgramBench::Start::SignedIn);
    const seeding::SeededWorkspace &seeded = bench.workspace.seeded();
    ProgramUnderBench &program = bench.program;

    QList<Measure> few[3], many[3], warmUp[3];
    // Warm-up: the dashboard's and the forms' first use of their components, fonts and glyphs.
    writeOnce(program, seeded.projectIds[0], fewTasks, 0, warmUp);
    int tasksNow[2] = {fewTasks + 1, manyTasks};
    for (int turn = 1; turn <= turns; ++turn) {
        // Taken in turns, each going first every other turn.
        for (int side = 0; side < 2; ++side) {
            const bool large = (side == 0) == (turn % 2 == 1);
            int &tasks = tasksNow[large ? 1 : 0];
            writeOnce(program, seeded.projectIds[large ? 1 : 0], tasks, turn, large ? many : few);
            ++tasks;
        }
    }

    double worst = 0;
    for (int w : {Add, Move, Edit}) {
        const double fewGap = medianOf(few[w], &Measure::longestGapMs);
        const double manyGap = medianOf(many[w], &Measure::longestGapMs);
        std::printf("%s: longest gap %.2f ms (%d tasks), %.2f ms (%d tasks); board shows it after %.2f ms, %.2f ms; "
                    "frames without cards %d, %d\n",
                    writeNames[w], fewGap, fewTasks, manyGap, manyTasks, medianOf(few[w], &Measure::shownMs),
                    medianOf(many[w], &Measure::shownMs), sumOf(few[w]), sumOf(many[w]));
        std::printf("ratio %s: %.2f\n", writeNames[w], manyGap / fewGap);
        worst = std::max(worst, manyGap / fewGap);
    }
    std::printf("RESULT task_write_50000 %.2f\n", worst);
    return 0;
}
