// Start-up bench: the time from process start to the first frame of the splash screen, through
// the program's own start-up (orbel::runApplication: toolkit, options, fonts, the workspace
// opened, the session controller, the main QML file, the first frame swapped), over the same
// time for a minimal Qt Quick window. Each measurement runs in a fresh child process of this
// same executable, so both pay the same program loading; the program's runs share one workspace
// folder, made by the first (unmeasured) run, as a user's start-ups do.
//
// The floor is that window's start-up: the toolkit, a QML engine, the Qt Quick module imported on
// the engine's loader thread (registering its types is most of the loader's work) and one
// rectangle's first frame, which any Qt Quick program pays. The program's first frame imports
// Qt Quick alone as well: Main.qml draws the splash from Qt Quick's own items with figures a C++
// object hands it (FirstScreen), and the program's modules, the shared widgets and the pages
// come with the shell, built after that frame (the stock Qt Quick Controls come later still,
// with the first menu or form that uses them). What remains above the
// floor is what the splash draws and what start-up must do first: the system font configuration
// read and the splash face registered (on a worker thread) and opened on the window's thread, as
// the floor draws no text; the workspace database opened (on a worker) and the services made
// from it; the window's thread busy with those while the loader thread waits for its answers at
// each module; the splash's dozen items with their accessible names, the sentence laid out by
// the shared text element's rules, and the logo and the sentence's glyphs drawn in software
// where the floor fills one rectangle.
//
// Two ratios: in process (from main() to the frame, what the program's own start-up adds) and
// from spawn (the same plus loading the executable and its libraries, as a user waits for it).
// Prints the figures, then "RESULT startup_spawn <ratio>" and last "RESULT startup <ratio>".

#include "app/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QElapsedTimer g_sinceStart;
bool g_watchProgram = false;

// Prints the milliseconds to the window's first frame the moment it is swapped (a queued slot
// would run only after what the program itself queued for after its first frame, and count that
// too), then ends the event loop.
void reportFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            std::printf("frame %.3f\n", g_sinceStart.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            QObject::disconnect(window, &QQuickWindow::frameSwapped, window, nullptr);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

// Reports the first frame of the first Qt Quick window the program makes, then stops watching:
// a filter left on the application would slow every later event of the program and not the floor's.
class FirstWindowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
            reportFirstFrame(window);
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs as the program's application object is made.
void watchTheProgram()
{
    if (!g_watchProgram)
        return;
    std::printf("stages toolkit %.2f\n", g_sinceStart.nsecsElapsed() / 1e6);
    qApp->installEventFilter(new FirstWindowWatcher(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(watchTheProgram)

// The program's own start-up on the workspace `dir`.
int runProgramChild(char *self, const char *dir)
{
    g_watchProgram = true;
    char workspace[] = "--workspace";
    char exitOnFailure[] = "--exit-on-failure";
    std::vector<char *> args{self, workspace, const_cast<char *>(dir), exitOnFailure, nullptr};
    return orbel::runApplication(int(args.size()) - 1, args.data());
}

// A minimal Qt Quick window, for the floor.
int runFloorChild(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { visible: true; width: 1280; height: 800\n"
                    "  Rectangle { anchors.fill: parent; color: \"#736879\" } }\n");
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "nothing loaded\n");
        return 2;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        std::fprintf(stderr, "the root object is not a window\n");
        return 2;
    }
    reportFirstFrame(window);
    return QGuiApplication::exec();
}

struct Sample {
    double inside = 0; // from main() to the first frame, measured by the child
    double wall = 0;   // from spawning the child to its report, measured here
    QByteArray stages; // where the program's time went, as the child saw it
};

bool measure(const QString &self, const QStringList &arguments, Sample &out)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("QT_QUICK_BACKEND")))
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    child.setProcessEnvironment(env);
    QElapsedTimer wall;
    wall.start();
    child.start(self, arguments);
    if (!child.waitForStarted(10000))
        return false;
    QByteArray output;
    while (!output.contains("frame ") && child.waitForReadyRead(30000))
        output += child.readAllStandardOutput();
    out.wall = wall.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    output += child.readAllStandardOutput();
    const int at = output.indexOf("frame ");
    if (at < 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.join(u' ')), child.readAllStandardError().constData());
        return false;
    }
    out.inside = output.mid(at + 6, output.indexOf('\n', at) - at - 6).trimmed().toDouble();
    const int stages = output.indexOf("stages ");
    if (stages >= 0)
        out.stages = output.mid(stages + 7, output.indexOf('\n', stages) - stages - 7);
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    g_sinceStart.start();
    if (argc > 2 && std::strcmp(argv[1], "--child-program") == 0)
        return runProgramChild(argv[0], argv[2]);
    if (argc > 1 && std::strcmp(argv[1], "--child-floor") == 0)
        return runFloorChild(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir workspace;
    if (!workspace.isValid())
        return 1;
    const QStringList program{QStringLiteral("--child-program"), workspace.path()};
    const QStringList floor{QStringLiteral("--child-floor")};
    constexpr int kRuns = 7;
    std::vector<double> programInside, programWall, floorInside, floorWall;
    QByteArray lastStages;
    // One unmeasured run of each warms the file cache.
    Sample warm;
    if (!measure(self, floor, warm) || !measure(self, program, warm))
        return 1;
    for (int i = 0; i < kRuns; ++i) {
        Sample s;
        // Interleaved, so a slow spell of the machine hits both sides alike.
        if (!measure(self, floor, s))
            return 1;
        floorInside.push_back(s.inside);
        floorWall.push_back(s.wall);
        if (!measure(self, program, s))
            return 1;
        programInside.push_back(s.inside);
        programWall.push_back(s.wall);
        lastStages = s.stages;
    }
    const double pIn = median(programInside), fIn = median(floorInside);
    const double pWall = median(programWall), fWall = median(floorWall);
    std::printf("runs %d each, median milliseconds\n", kRuns);
    std::printf("minimal window   first frame %8.2f (in process) %8.2f (from spawn)\n", fIn, fWall);
    std::printf("splash screen    first frame %8.2f (in process) %8.2f (from spawn)\n", pIn, pWall);
    std::printf("splash screen stages, last run: %s (then the first frame)\n", lastStages.constData());
    std::printf("RESULT startup_spawn %.3f\n", pWall / fWall);
    std::printf("RESULT startup %.3f\n", pIn / fIn);
    return 0;
}
