// Start-up bench: the time from process start to the first frame of the splash screen (fonts
// loaded, C++ types registered, the program's main QML file loaded, first frame swapped), over
// the same time for a minimal Qt Quick window. Each measurement runs in a fresh child process of
// this same executable, so both pay the same program loading. Prints the figures, then
// "RESULT startup <ratio>".

#include "app/app_context.h"
#include "app/qml_types.h"
#include "ui/controls_style.h"
#include "ui/font_warm_up.h"
#include "ui/fonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

namespace {

QElapsedTimer g_sinceStart;

// Runs one start-up in this process and prints the milliseconds to the first frame.
int runChild(bool program, int argc, char **argv)
{
    std::optional<orbel::FontWarmUp> warmUp;
    if (program)
        warmUp.emplace();
    QGuiApplication app(argc, argv);
    orbel::useControlsStyle();
    orbel::AppContext context;
    QQmlApplicationEngine engine;
    if (program) {
        const double atStart = g_sinceStart.nsecsElapsed() / 1e6;
        warmUp->wait();
        orbel::loadFirstFrameFonts();
        const double afterFonts = g_sinceStart.nsecsElapsed() / 1e6;
        orbel::provideQmlInstances(engine, context);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Orbel/Main.qml")));
        const double afterLoad = g_sinceStart.nsecsElapsed() / 1e6;
        std::printf("stages toolkit %.2f fonts %.2f qml %.2f\n", atStart, afterFonts - atStart, afterLoad - afterFonts);
    } else {
        engine.loadData("import QtQuick\n"
                        "Window { visible: true; width: 1280; height: 800\n"
                        "  Rectangle { anchors.fill: parent; color: \"#736879\" } }\n");
    }
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "nothing loaded\n");
        return 2;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        std::fprintf(stderr, "the root object is not a window\n");
        return 2;
    }
    // Reported the moment the frame is swapped. A queued slot would run only after whatever the
    // program itself queued for after its first frame (the navigation, the other fonts), and
    // count that too.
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
    return QGuiApplication::exec();
}

struct Sample {
    double inside = 0; // from main() to the first frame, measured by the child
    double wall = 0;   // from spawning the child to its report, measured here
    QByteArray stages; // where the program's time went, as the child saw it
};

bool measure(const QString &self, const char *mode, Sample &out)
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
    child.start(self, {QString::fromLatin1(mode)});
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
        std::fprintf(stderr, "%s: %s\n", mode, child.readAllStandardError().constData());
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
    if (argc > 1 && std::strcmp(argv[1], "--child-program") == 0)
        return runChild(true, argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child-floor") == 0)
        return runChild(false, argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    constexpr int kRuns = 7;
    std::vector<double> programInside, programWall, floorInside, floorWall;
    QByteArray lastStages;
    // One unmeasured run of each warms the file cache.
    Sample warm;
    if (!measure(self, "--child-floor", warm) || !measure(self, "--child-program", warm))
        return 1;
    for (int i = 0; i < kRuns; ++i) {
        Sample s;
        // Interleaved, so a slow spell of the machine hits both sides alike.
        if (!measure(self, "--child-floor", s))
            return 1;
        floorInside.push_back(s.inside);
        floorWall.push_back(s.wall);
        if (!measure(self, "--child-program", s))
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
    std::printf("ratio from spawn %.3f\n", pWall / fWall);
    std::printf("RESULT startup %.3f\n", pIn / fIn);
    return 0;
}
