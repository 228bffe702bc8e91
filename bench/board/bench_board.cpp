// The task board with 1,000 tasks in each column against an empty board, in one run, in a
// 1600 x 1000 window (offscreen, software scene graph unless the environment picks another):
// - first frame: from the lists being filled to the first frame of the board on screen;
// - scroll frame: the longest frame while one column is scrolled from its start to its end,
//   a frame being the work from moving the list to the swap. An empty column cannot scroll, so
//   the floor for this figure is a column of 10 cards scrolled the same way.
// Each figure is the median of several runs. Prints them, then "RESULT board_first_frame
// <ratio>" and last "RESULT board_scroll_frame <ratio>".

#include "app/app_context.h"
#include "app/qml_types.h"
#include "controllers/stored_entries_model.h"
#include "support/bench_helpers.h"
#include "ui/controls_style.h"
#include "ui/fonts.h"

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

constexpr int repetitions = 3;

// The project controller's side that the board reads: the three lists and the busy flag.
class BoardDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(orbel::StoredEntriesModel *todoTasks READ todoTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *inProgressTasks READ inProgressTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *completedTasks READ completedTasks CONSTANT)
    Q_PROPERTY(bool isTaskUpdating READ isTaskUpdating CONSTANT)
public:
    void fill(int perColumn)
    {
        StoredEntriesModel *lists[] = {&m_todo, &m_inProgress, &m_completed};
        const char *statuses[] = {"todo", "inProgress", "completed"};
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < perColumn; ++i) {
                const Fields fields{{"taskTitle", QStringLiteral("Task %1 of the bench").arg(i)},
                                    {"phase", i % 2 ? "Optical Design" : "3D Design"},
                                    {"taskDescription", "Align the mounts and measure the focal length again."},
                                    {"pilot", "@Ada Lovelace"},
                                    {"copilot", "@Bob Ray"},
                                    {"startDate", "2025/3/7"},
                                    {"endDate", "2025/4/7"},
                                    {"status", statuses[c]},
                                    {"priorityLevel", 1 + i % 3}};
                const QString id = QStringLiteral("t%1-%2").arg(c).arg(i);
                lists[c]->append({id, QStringLiteral("users/u/projects/p/tasks/") + id, fields});
            }
        }
    }
    StoredEntriesModel *todoTasks() { return &m_todo; }
    StoredEntriesModel *inProgressTasks() { return &m_inProgress; }
    StoredEntriesModel *completedTasks() { return &m_completed; }
    bool isTaskUpdating() const { return false; }

private:
    StoredEntriesModel m_todo, m_inProgress, m_completed;
};

using orbel::bench::median;
using orbel::bench::waitFor;

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

std::unique_ptr<QObject> makeWindow(QQmlComponent &component, BoardDouble &board)
{
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"board", QVariant::fromValue(static_cast<QObject *>(&board))}}));
    if (!qobject_cast<QQuickWindow *>(root.get())) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    return root;
}

// From filling the lists to the first frame swapped.
double firstFrame(QQmlComponent &component, int perColumn)
{
    QList<double> runs;
    for (int run = 0; run < repetitions; ++run) {
        BoardDouble board;
        QElapsedTimer clock;
        clock.start();
        board.fill(perColumn);
        auto root = makeWindow(component, board);
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        bool swapped = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
        window->show();
        waitFor([&] { return swapped; });
        runs.append(clock.nsecsElapsed() / 1e6);
    }
    return median(runs);
}

// The longest frame while the to-do column goes from its start to its end.
double scrollFrame(QQmlComponent &component, int perColumn)
{
    QList<double> runs;
    for (int run = 0; run < repetitions; ++run) {
        BoardDouble board;
        board.fill(perColumn);
        auto root = makeWindow(component, board);
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        bool swapped = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
        window->show();
        waitFor([&] { return swapped; });
        auto *list = findItem(window->contentItem(), QStringLiteral("taskList_todo"));
        if (!list) {
            std::fprintf(stderr, "no to-do list on the board\n");
            std::exit(1);
        }
        double longest = 0;
        QElapsedTimer clock;
        for (int step = 0; step < 100000 && !list->property("atYEnd").toBool(); ++step) {
            swapped = false;
            clock.start();
            list->setProperty("contentY", list->property("contentY").toDouble() + 120);
            window->requestUpdate();
            waitFor([&] { return swapped; }, 2000);
            longest = std::max(longest, clock.nsecsElapsed() / 1e6);
        }
        runs.append(longest);
    }
    return median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    orbel::bench::useOffscreenSoftwareUnlessSet();
    QGuiApplication app(argc, argv);
    useControlsStyle();
    loadEmbeddedFonts();
    AppContext context;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    provideQmlInstances(engine, context);

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Orbel
        Window {
            width: 1600; height: 1000
            property var board: null
            TaskBoard { anchors.fill: parent; controller: board; pageWidth: 1600 }
        })",
                      QUrl());

    firstFrame(component, 10); // warm-up: first use of the module, the fonts and the glyph caches
    const double emptyFirst = firstFrame(component, 0);
    const double fullFirst = firstFrame(component, 1000);
    const double fewScroll = scrollFrame(component, 10);
    const double fullScroll = scrollFrame(component, 1000);
    std::printf("first frame: empty board %.2f ms, 1000 tasks per column %.2f ms\n", emptyFirst, fullFirst);
    std::printf("longest scroll frame: 10 cards %.2f ms, 1000 cards %.2f ms\n", fewScroll, fullScroll);
    std::printf("RESULT board_first_frame %.2f\n", fullFirst / emptyFirst);
    std::printf("RESULT board_scroll_frame %.2f\n", fullScroll / fewScroll);
    return 0;
}

#include "bench_board.moc"
