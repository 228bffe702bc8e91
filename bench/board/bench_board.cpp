// The task board with 1,000 tasks in each column against an empty board, in one run, in a
// 1600 x 1000 window (offscreen, software scene graph unless the environment picks another):
// - first frame: from the lists being filled (with tasks made beforehand) to the first frame of
//   the board on screen, which has to show every card in view;
// - scroll frame: the longest frame while one column is scrolled 120 pixels a step from its
//   start to its end, a frame being the time from moving the list to the swap of the first
//   frame synchronised after the move. A renderer with a thread of its own may still be
//   swapping the frame the list asks for after the last step; that swap shows the step before
//   and ends nothing. An empty column cannot scroll, so the floor for this figure is a column of
//   10 cards scrolled to its end and back for as many steps as the long column takes: the
//   longest of two thousand frames against the longest of a dozen would time the worst pause
//   of a loaded machine, not the board.
// Each figure is the median of several runs. Prints them, then "RESULT board_first_frame
// <ratio>" and last "RESULT board_scroll_frame <ratio>".
//
// bench_board_gl is the same bench under the OpenGL renderer a desktop uses, where the cards draw
// their drop shadow: on the display DISPLAY names, or else on an X server of its own (Xvfb, with
// Mesa's software OpenGL). Its floors are the same empty board and ten-card column, drawn by the
// same renderer, so the shadows of the cards in view count against the board with tasks only.
// Prints "RESULT board_first_frame_gl <ratio>" and last "RESULT board_scroll_frame_gl <ratio>".
//
// The scroll frame's floor, under either renderer, is the frame itself and not the board: the
// platform waits up to 5 ms before it starts a frame asked for, then the whole 1600 x 1000
// window is drawn and swapped (4 to 5 ms of Mesa's software rasteriser and Xvfb under OpenGL),
// so the median frame is about the same for either column. Moving the list, taking up the card
// that comes into view about every second step (a column of any length keeps about eight cards
// and reuses them: none is made while it scrolls), setting its texts, placing its shared shadow
// picture and recording the frame add 0.1 to 0.5 ms to that. What is left above the floor is
// the load of the machine: the longest frames of either column, 13 to 25 ms under OpenGL on a
// loaded machine, are frames that waited for the processor, and the ratio moves between about
// 0.6 and 1.7 from run to run.

#include "controllers/app_context.h"
#include "controllers/stored_entries_model.h"
#include "support/bench_helpers.h"
#include "support/board_double.h"
#include "support/board_view.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

using namespace orbel;

namespace {

constexpr int repetitions = 3;

using orbel::bench::BoardDouble;
using orbel::bench::columnTasks;

using orbel::bench::median;
using orbel::bench::waitFor;

using orbel::bench::cardsInView;
using orbel::bench::findItem;

// A window of the board as the application has it: its engine incubates what may wait (the
// cards a list builds beyond its view) between that window's frames, the way the application's
// engine does for the application's window from the moment the window is made.
class BoardWindow {
public:
    BoardWindow(QQmlComponent &component, BoardDouble &board) : m_engine(component.engine())
    {
        m_root.reset(component.beginCreate(m_engine->rootContext()));
        m_window = qobject_cast<QQuickWindow *>(m_root.get());
        if (!m_window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        m_engine->setIncubationController(m_window->incubationController());
        component.setInitialProperties(m_root.get(), {{"board", QVariant::fromValue(static_cast<QObject *>(&board))}});
        component.completeCreate();
    }
    ~BoardWindow() { m_engine->setIncubationController(nullptr); }
    QQuickWindow *window() const { return m_window; }

private:
    QQmlEngine *m_engine;
    std::unique_ptr<QObject> m_root;
    QQuickWindow *m_window = nullptr;
};

// What the last run left for later (its deferred deletions) is done before the clock starts, so
// that no run pays for the one before it.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// From filling the lists to the first frame swapped. The tasks themselves are made beforehand:
// building the test data is no work of the board. A board with tasks has to show the cards in
// its view in that very frame, or the figure would time an empty one.
double firstFrame(QQmlComponent &component, int perColumn)
{
    const QList<Document> columns[3] = {columnTasks(0, perColumn), columnTasks(1, perColumn),
                                        columnTasks(2, perColumn)};
    QList<double> runs;
    int shown = 0;
    for (int run = 0; run < repetitions; ++run) {
        settle();
        BoardDouble board;
        QElapsedTimer clock;
        clock.start();
        board.fill(columns);
        BoardWindow made(component, board);
        QQuickWindow *window = made.window();
        bool swapped = false;
        double elapsed = 0;
        shown = 0;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (swapped)
                return;
            elapsed = clock.nsecsElapsed() / 1e6;
            shown = cardsInView(window);
            swapped = true;
        });
        window->show();
        waitFor([&] { return swapped; });
        if (perColumn > 0 && shown <= 0) {
            std::fprintf(stderr, "the first frame of a board of %d tasks per column leaves a column short of cards\n",
                         perColumn);
            std::exit(1);
        }
        runs.append(elapsed);
    }
    if (perColumn > 0)
        std::printf("cards in view in the first frame of %d tasks per column: %d\n", perColumn, shown);
    return median(runs);
}

// A scroll step's frame: from the step to the swap of the first frame synchronised after it,
// both seen on the thread that renders. A renderer on a thread of its own may still be swapping
// a frame synchronised before the step (the list asks for one more frame after it moves): that
// frame does not show the step, and ends nothing.
class StepFrame {
public:
    explicit StepFrame(QQuickWindow *window)
    {
        m_connections.append(QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [this] { m_synced = m_armed.load(); },
            Qt::DirectConnection));
        m_connections.append(QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { swapped(); }, Qt::DirectConnection));
    }
    ~StepFrame()
    {
        for (const auto &connection : m_connections)
            QObject::disconnect(connection);
    }
    // Starts the clock; `step` is the change the frame has to show. Answers the frame's time in
    // milliseconds, or a negative figure when no frame showed it.
    double time(const std::function<void()> &step)
    {
        m_synced = false;
        m_clock.start();
        m_armed = true;
        step();
        orbel::bench::waitFor([this] { return !m_armed; }, 2000);
        if (m_armed.exchange(false))
            return -1;
        return m_elapsedNs / 1e6;
    }

private:
    void swapped()
    {
        if (!m_armed || !m_synced)
            return;
        m_elapsedNs = m_clock.nsecsElapsed();
        m_synced = false;
        m_armed = false;
    }

    QElapsedTimer m_clock;
    std::atomic<bool> m_armed{false}, m_synced{false};
    std::atomic<qint64> m_elapsedNs{0};
    QList<QMetaObject::Connection> m_connections;
};

// The longest frame while the to-do column is scrolled 120 pixels a step: from its start to its
// end, or, given `steps`, to its end and back again as often as it takes to make that many
// steps, so that the longest frame of a short column is the longest of as many frames as a long
// one's. Answers the median of the runs' longest frames, and sets `steps` to the steps of a run.
double scrollFrame(QQmlComponent &component, int perColumn, int &steps)
{
    QList<double> runs;
    const QList<Document> columns[3] = {columnTasks(0, perColumn), columnTasks(1, perColumn),
                                        columnTasks(2, perColumn)};
    const bool untilEnd = steps <= 0;
    for (int run = 0; run < repetitions; ++run) {
        settle();
        BoardDouble board;
        board.fill(columns);
        BoardWindow made(component, board);
        QQuickWindow *window = made.window();
        bool swapped = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
        window->show();
        waitFor([&] { return swapped; });
        auto *list = findItem(window->contentItem(), QStringLiteral("taskList_todo"));
        if (!list) {
            std::fprintf(stderr, "no to-do list on the board\n");
            std::exit(1);
        }
        StepFrame frame(window);
        double longest = 0;
        double down = 120;
        int step = 0;
        for (; untilEnd ? !list->property("atYEnd").toBool() && step < 100000 : step < steps; ++step) {
            const double y = list->property("contentY").toDouble();
            const double top = list->property("originY").toDouble();
            const double bottom = top + list->property("contentHeight").toDouble() - list->height();
            if ((down > 0 && y >= bottom) || (down < 0 && y <= top))
                down = -down;
            const double elapsed = frame.time([&] {
                list->setProperty("contentY", std::clamp(y + down, top, std::max(top, bottom)));
                window->requestUpdate();
            });
            if (elapsed < 0) {
                std::fprintf(stderr, "a scroll step of a column of %d tasks showed in no frame\n", perColumn);
                std::exit(1);
            }
            longest = std::max(longest, elapsed);
        }
        if (untilEnd && (run == 0 || step < steps))
            steps = step;
        runs.append(longest);
    }
    return median(runs);
}

#ifdef ORBEL_BENCH_OPENGL
constexpr const char *suffix = "_gl";

// Ends the X server with the bench.
struct StopServer {
    void operator()(QProcess *server) const
    {
        server->terminate();
        server->waitForFinished(5000);
        delete server;
    }
};

// An X server for the bench's windows when there is no display: Xvfb picks a free display and
// writes its number to the pipe it is given. Runs until the bench ends.
std::unique_ptr<QProcess, StopServer> startDisplayIfNone()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    int fds[2];
    if (pipe(fds) != 0) {
        std::fprintf(stderr, "no pipe for Xvfb\n");
        std::exit(1);
    }
    std::unique_ptr<QProcess, StopServer> server(new QProcess);
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->setChildProcessModifier([fds] { ::close(fds[0]); });
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1920x1200x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    ::close(fds[1]);
    if (!server->waitForStarted(10000)) {
        std::fprintf(stderr, "Xvfb did not start (scripts/setup.sh installs it)\n");
        std::exit(1);
    }
    QByteArray number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.isEmpty()) {
        std::fprintf(stderr, "Xvfb gave no display\n");
        std::exit(1);
    }
    qputenv("DISPLAY", ":" + number);
    return server;
}

void useOpenGl()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_QUICK_BACKEND");
    qputenv("QSG_RHI_BACKEND", "opengl");
}
#else
constexpr const char *suffix = "";
#endif

// The figures must come from the renderer the bench is named for.
void checkRenderer(QQmlComponent &component)
{
    BoardDouble board;
    BoardWindow made(component, board);
    made.window()->show();
    bool swapped = false;
    QObject::connect(made.window(), &QQuickWindow::frameSwapped, made.window(), [&] { swapped = true; });
    waitFor([&] { return swapped; });
    const auto api = made.window()->rendererInterface()->graphicsApi();
#ifdef ORBEL_BENCH_OPENGL
    const bool expected = api == QSGRendererInterface::OpenGL;
#else
    const bool expected = api == QSGRendererInterface::Software || qEnvironmentVariableIsSet("QT_QUICK_BACKEND");
#endif
    std::printf("renderer: %s\n", api == QSGRendererInterface::OpenGL     ? "OpenGL"
                                  : api == QSGRendererInterface::Software ? "software"
                                                                          : "another");
    if (!expected) {
        std::fprintf(stderr, "the board is not drawn by the renderer this bench measures\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
#ifdef ORBEL_BENCH_OPENGL
    const auto display = startDisplayIfNone();
    useOpenGl();
#else
    orbel::bench::useOffscreenSoftwareUnlessSet();
#endif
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
            TaskBoard { anchors.fill: parent; controller: board; pageWidth: 1600 }
        })",
                      QUrl());

    checkRenderer(component);
    firstFrame(component, 10); // warm-up: first use of the module, the fonts and the glyph caches
    const double emptyFirst = firstFrame(component, 0);
    const double fullFirst = firstFrame(component, 1000);
    int fullSteps = 0;
    const double fullScroll = scrollFrame(component, 1000, fullSteps);
    int fewSteps = fullSteps;
    const double fewScroll = scrollFrame(component, 10, fewSteps);
    std::printf("first frame: empty board %.2f ms, 1000 tasks per column %.2f ms\n", emptyFirst, fullFirst);
    std::printf("longest scroll frame of %d steps: 10 cards %.2f ms, 1000 cards %.2f ms\n", fullSteps, fewScroll,
                fullScroll);
    std::printf("RESULT board_first_frame%s %.2f\n", suffix, fullFirst / emptyFirst);
    std::printf("RESULT board_scroll_frame%s %.2f\n", suffix, fullScroll / fewScroll);
    return 0;
}
