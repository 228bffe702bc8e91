// Typing into the task board's filter field on a board of 2,000 tasks in each column, in a
// 1600 x 1000 window (offscreen, software scene graph unless the environment picks another). A
// frame is timed from the key press being handed to the window to the swap of the frame that
// shows its outcome, the way bench_board times its frames:
// - one character: "3" typed into the empty field narrows every column (the even tasks are in
//   the "3D Design" phase, and so are some titles), and the frame has to show only matching
//   cards in each column's view, as many as match, which the bench looks at as the frame is
//   swapped, from the task keys each card holds;
// - the floor: a space typed into the empty field, the same keystroke and redraw of the field
//   on the same board, but the filter stays empty and every card stays where it was.
// Between two runs the field is emptied again and the board settles. Each figure is the median
// of several runs. Prints them, then last "RESULT board_filter_frame <ratio>".

#include "controllers/app_context.h"
#include "controllers/dashboard/board_filter.h"
#include "support/bench_helpers.h"
#include "support/board_double.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

using namespace orbel;
using orbel::bench::BoardDouble;
using orbel::bench::columnTasks;
using orbel::bench::findItem;
using orbel::bench::median;
using orbel::bench::waitFor;

namespace {

constexpr int perColumn = 2000;
constexpr int repetitions = 7;
const char *const statuses[] = {"todo", "inProgress", "completed"};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

void press(QQuickWindow *window, int key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &up);
}

// Every card in a column's view matches `typed`, and the column shows as many tasks as match.
bool showsOnly(QQuickWindow *window, BoardDouble &board, const QString &typed)
{
    const dashboard::BoardFilter filter = dashboard::parseBoardFilter(typed);
    StoredEntriesModel *lists[] = {board.todoTasks(), board.inProgressTasks(), board.completedTasks()};
    for (int c = 0; c < 3; ++c) {
        int matching = 0;
        for (const Document &task : lists[c]->documents())
            matching += dashboard::taskMatches(filter, dashboard::filterableTask(task.fields));
        QQuickItem *list = findItem(window->contentItem(), QStringLiteral("taskList_") + QLatin1String(statuses[c]));
        if (!list || list->property("count").toInt() != matching)
            return false;
        const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const auto *content = qvariant_cast<QQuickItem *>(list->property("contentItem"));
        int inView = 0;
        for (QQuickItem *card : content ? content->childItems() : QList<QQuickItem *>()) {
            if (card->objectName() != QLatin1String("taskCard") || !card->isVisible()
                || !card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).intersects(view))
                continue;
            ++inView;
            // The card holds the task's keys as properties of the same names, from the list's roles.
            Fields fields;
            for (const char *key : {"taskTitle", "taskDescription", "phase", "pilot", "copilot"}) {
                const QVariant value = card->property(key);
                if (!value.isValid())
                    fail("a card has none of the task's keys");
                fields.insert(QLatin1String(key), value.toString());
            }
            if (!dashboard::taskMatches(filter, dashboard::filterableTask(fields)))
                return false;
        }
        if (matching > 0 && inView == 0)
            return false;
    }
    return true;
}

// The median time from typing `key` into the empty field to the swap of the frame after it.
double keystrokeFrame(QQuickWindow *window, BoardDouble &board, QQuickItem *field, int key, const QString &text)
{
    QList<double> runs;
    QElapsedTimer clock;
    bool timing = false, swapped = false, shown = false;
    double elapsed = 0;
    // What the frame shows is looked at as it is swapped, before anything the event loop does
    // after it can put it right.
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        swapped = true;
        if (timing) {
            elapsed = clock.nsecsElapsed() / 1e6;
            shown = showsOnly(window, board, text);
        }
        timing = false;
    });
    for (int run = 0; run < repetitions; ++run) {
        field->setProperty("text", QString());
        // Settled: two frames in a row with nothing left to do.
        for (int frame = 0; frame < 2; ++frame) {
            swapped = false;
            window->requestUpdate();
            waitFor([&] { return swapped; }, 2000);
        }
        QCoreApplication::processEvents();
        swapped = false;
        shown = false;
        timing = true;
        clock.start();
        press(window, key, text);
        waitFor([&] { return swapped; });
        if (!swapped)
            fail("no frame after the key");
        if (field->property("text").toString() != text)
            fail("the filter field did not take the key");
        if (!shown)
            fail("the frame after the key does not show what the filter matches");
        runs.append(elapsed);
    }
    QObject::disconnect(connection);
    return median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    orbel::bench::useOffscreenSoftwareUnlessSet();
    QGuiApplication app(argc, argv);
    AppContext context;
    QQmlEngine engine;
    orbel::bench::prepareScreenEngine(engine, context);

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Orbel
        Window {
            width: 1600; height: 1000
            property var board: null
            BoardFilterField { id: filter; x: 10; y: 10; width: 360; height: 36 }
            TaskBoard {
                y: 60; width: parent.width; height: parent.height - 60
                controller: board; pageWidth: 1600; filterText: filter.text
            }
        })",
                      QUrl());

    BoardDouble board;
    const QList<Document> columns[3] = {columnTasks(0, perColumn), columnTasks(1, perColumn),
                                        columnTasks(2, perColumn)};
    board.fill(columns);
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"board", QVariant::fromValue(static_cast<QObject *>(&board))}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        fail(qPrintable(component.errorString()));
    engine.setIncubationController(window->incubationController());
    window->show();
    window->requestActivate();
    QQuickItem *field = findItem(window->contentItem(), QStringLiteral("boardFilterField"));
    if (!field)
        fail("no filter field");
    field->forceActiveFocus();
    waitFor([&] { return field->hasActiveFocus(); });

    keystrokeFrame(window, board, field, Qt::Key_3, QStringLiteral("3")); // warm-up
    const double floor = keystrokeFrame(window, board, field, Qt::Key_Space, QStringLiteral(" "));
    const double typed = keystrokeFrame(window, board, field, Qt::Key_3, QStringLiteral("3"));
    std::printf("keystroke to frame, %d tasks per column: filter stays empty %.2f ms, one character %.2f ms\n",
                perColumn, floor, typed);
    std::printf("RESULT board_filter_frame %.2f\n", typed / floor);
    engine.setIncubationController(nullptr);
    return 0;
}
