// The timeline page with 2,000 tasks against the same page with 10, in one run, in a 1920 x 1080
// window (offscreen, software scene graph unless the environment picks another):
// - first page: from building the events out of the stored task lists to the first frame on
//   screen (page created, laid out, drawn and swapped);
// - page turn: the longest frame of a turn, a frame being the work the window does for it (the
//   turn's own start for its first frame, then animating, syncing, drawing and swapping).
// Each figure is the median of several runs. Prints them, then "RESULT gantt_first_page <ratio>"
// and last "RESULT gantt_turn_frame <ratio>" (2,000 over 10).

#include "app/app_context.h"
#include "controllers/stored_entries_model.h"
#include "model/task_date.h"
#include "support/bench_helpers.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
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
        for (int i = 0; i < taskCount; ++i) {
            const QDate start = QDate(2024, 1, 1).addDays(i % 300);
            const QDate end = start.addDays(3 + i % 40);
            const Fields fields{{"taskTitle", QStringLiteral("Task %1").arg(i)},
                                {"phase", "3D Design"},
                                {"taskDescription", "Align the optical bench"},
                                {"pilot", "@ada"},
                                {"copilot", ""},
                                {"startDate", taskDateText(start)},
                                {"endDate", taskDateText(end)},
                                {"status", "todo"},
                                {"priorityLevel", 2}};
            const QString id = QStringLiteral("t%1").arg(i);
            lists[i % 3]->append({id, QStringLiteral("users/u/projects/p/tasks/") + id, fields});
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

Figures measure(QQmlEngine &engine, int taskCount)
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
        bool swapped = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
        window->show();
        waitFor([&] { return swapped; });
        firstPages.append(clock.nsecsElapsed() / 1e6);

        QObject *chart = root->property("chart").value<QObject *>();
        if (chart->property("chart").value<QObject *>()->property("eventCount").toInt() != taskCount) {
            std::fprintf(stderr, "the chart does not show %d events\n", taskCount);
            std::exit(1);
        }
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
    std::printf("first page: 10 events %.2f ms, 2000 events %.2f ms\n", few.firstPageMs, many.firstPageMs);
    std::printf("longest turn frame: 10 events %.2f ms, 2000 events %.2f ms\n", few.turnFrameMs, many.turnFrameMs);
    std::printf("RESULT gantt_first_page %.2f\n", many.firstPageMs / few.firstPageMs);
    std::printf("RESULT gantt_turn_frame %.2f\n", many.turnFrameMs / few.turnFrameMs);
    return 0;
}

#include "bench_gantt.moc"
