// The timeline page with 2,000 tasks against the same page with 10, and with 50,000 against
// 2,000, in one run, in a 1920 x 1080 window (offscreen, software scene graph unless the
// environment picks another):
// - first page: from creating the page, which builds the events out of the stored task lists,
//   to the first frame on screen that shows the chart with every event (page created, events
//   built, laid out, drawn and swapped);
// - page turn: the longest frame of a turn, a frame being the work the window does for it (the
//   turn's own start for its first frame, then animating, syncing, drawing and swapping).
// The floor of a first-page ratio is 1: creating the screen, its headers and the rows in view
// cost the same at any count. What grows with the tasks is taking the lists on the window's
// thread (a shared copy of each task's fields, about 1 ms at 50,000) and building the events on
// a worker (some 20 ms at 50,000 on an idle core), which the first frame with every event waits
// for; so 50,000 against 2,000 stays above 1 by that build over the 2,000 page's time. The turn
// frame's floor is 1 too: a frame draws only the rows in view.
// Each figure is the median of several runs. Prints them, then "RESULT gantt_first_page <ratio>"
// and "RESULT gantt_turn_frame <ratio>" (2,000 over 10), and last
// "RESULT gantt_first_page_50000 <ratio>" (50,000 over 2,000).

#include "controllers/app_context.h"
#include "controllers/stored_entries_model.h"
#include "seeding/seeded_task.h"
#include "support/bench_helpers.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

using namespace orbel;

namespace {

constexpr int repetitions = 5;
constexpr int turnsPerRun = 6;

// The project controller's side that the timeline reads: the header and the three lists.
class ProjectDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap project READ project CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *todoTasks READ todoTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *inProgressTasks READ inProgressTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *completedTasks READ completedTasks CONSTANT)
public:
    explicit ProjectDouble(int taskCount)
    {
        StoredEntriesModel *lists[] = {&m_todo, &m_inProgress, &m_completed};
        // The seeded tasks: by turns in the three lists, starting within 300 days, 3 to 42 days long.
        for (int i = 0; i < taskCount; ++i) {
            const QString id = QStringLiteral("t%1").arg(i);
            lists[i % 3]->append({id, QStringLiteral("users/u/projects/p/tasks/") + id,
                                  seeding::seededTask(i, {QStringLiteral("ada")}).toJson()});
        }
    }
    QVariantMap project() const { return {{"title", "Telescope"}, {"subtitle", "Mirror grinding"}}; }
    StoredEntriesModel *todoTasks() { return &m_todo; }
    StoredEntriesModel *inProgressTasks() { return &m_inProgress; }
    StoredEntriesModel *completedTasks() { return &m_completed; }

private:
    StoredEntriesModel m_todo, m_inProgress, m_completed;
};

using orbel::bench::median;
using orbel::bench::waitFor;

struct Figures {
    double firstPageMs = 0;
    double turnFrameMs = 0;
};

Figures measure(QQmlEngine &engine, int taskCount, bool withTurns = true)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Orbel
        Window {
            width: 1920; height: 1080
            property var projectDouble: null
            readonly property var chart: page.chartView
            Timeline { id: page; anchors.fill: parent; projectController: projectDouble; profileController: null }
        })",
                      QUrl());
    QList<double> firstPages;
    QList<double> turnFrames;
    for (int run = 0; run < repetitions; ++run) {
        // The last run's lists are gone, and what they held freed (a long list is freed on the
        // thread pool), before this run starts.
        QThreadPool::globalInstance()->waitForDone();
        ProjectDouble project(taskCount);
        QElapsedTimer clock;
        clock.start();
        // Building the events is part of creating the page.
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{"projectDouble", QVariant::fromValue(static_cast<QObject *>(&project))}}));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        QObject *chart = root->property("chart").value<QObject *>();
        QObject *state = chart->property("chart").value<QObject *>();
        // The first frame whose scene was synchronised with every event in the chart; the window
        // thread is held while a frame synchronises, so reading the state there is safe.
        bool showsEvents = false;
        bool swapped = false;
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] { showsEvents = showsEvents || state->property("eventCount").toInt() == taskCount; },
            Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = showsEvents; });
        window->show();
        waitFor([&] { return swapped; }, 60000);
        firstPages.append(clock.nsecsElapsed() / 1e6);
        if (!swapped) {
            std::fprintf(stderr, "the chart does not show %d events\n", taskCount);
            std::exit(1);
        }
        if (!withTurns)
            continue;
        // Frame work: from the window's animation step (or the turn's start) to the swap.
        qint64 frameStart = -1;
        double longest = 0;
        QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
            if (frameStart < 0)
                frameStart = clock.nsecsElapsed();
        });
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (frameStart >= 0)
                longest = std::max(longest, (clock.nsecsElapsed() - frameStart) / 1e6);
            frameStart = -1;
        });
        for (int turn = 0; turn < turnsPerRun; ++turn) {
            longest = 0;
            frameStart = clock.nsecsElapsed();
            QMetaObject::invokeMethod(chart, turn % 2 ? "previousPage" : "nextPage");
            waitFor([&] { return !chart->property("turning").toBool(); });
            // The frame that shows the landed page.
            swapped = false;
            waitFor([&] { return swapped; }, 200);
            turnFrames.append(longest);
        }
    }
    return {median(firstPages), median(turnFrames)};
}

} // namespace

int main(int argc, char **argv)
{
    orbel::bench::useOffscreenSoftwareUnlessSet();
    QGuiApplication app(argc, argv);
    AppContext context;
    QQmlEngine engine;
    orbel::bench::prepareScreenEngine(engine, context);

    measure(engine, 10); // warm-up: first use of the module, the fonts and the glyph caches
    const Figures few = measure(engine, 10);
    const Figures many = measure(engine, 2000);
    const Figures most = measure(engine, 50000, false);
    std::printf("first page: 10 events %.2f ms, 2000 events %.2f ms, 50000 events %.2f ms\n", few.firstPageMs,
                many.firstPageMs, most.firstPageMs);
    std::printf("longest turn frame: 10 events %.2f ms, 2000 events %.2f ms\n", few.turnFrameMs, many.turnFrameMs);
    std::printf("RESULT gantt_first_page %.2f\n", many.firstPageMs / few.firstPageMs);
    std::printf("RESULT gantt_turn_frame %.2f\n", many.turnFrameMs / few.turnFrameMs);
    std::printf("RESULT gantt_first_page_50000 %.2f\n", most.firstPageMs / many.firstPageMs);
    return 0;
}

#include "bench_gantt.moc"
