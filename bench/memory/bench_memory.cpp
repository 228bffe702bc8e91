// Peak resident memory of the whole program on a local workspace, in a 1600 x 1000 window
// (offscreen, software scene graph unless the environment picks another), idle on each screen
// a user passes: the sign-in screen, the home screen and the dashboard of a 2,000-task project.
// The floor is a minimal Qt Quick window of the same size (the toolkit, a QML engine, one
// rectangle), idle as long, in a process of its own: what any Qt Quick program holds, about
// 48 MiB here, 6 MiB of it the window's backing store. Each side runs in a fresh child process of
// this executable; the figures are the kernel's peak resident size (VmHWM) after a stretch of
// idle frames on each screen. The password check at sign-in (argon2id, 64 MiB by design) is
// printed on its own, and the peak is reset after it, so that the later screens count what they
// hold themselves.
//
// What the program holds above the floor on the dashboard (about 27.5 MiB; /proc/self/smaps and
// a heap profile of the live blocks there): about 7.5 MiB of library pages the minimal window
// never touches (the parts of Qt Gui and Qt Quick that text input, shapes, images and list views
// run, SQLite, HarfBuzz and FreeType, PCRE, libsodium, ICU); about 9 MiB on the window thread's
// heap, 4 of them already on the home screen: the QML objects and bindings of the pages (about 4
// MiB for the dashboard, spread thinly over the panels, the twelve cards made and the texts they
// lay out, none of it a hidden part of note), the glyphs and layouts of the fonts, the row keys
// and filter entries of the 2,000 tasks; about 3 MiB on the QML loader thread: the types
// registered by the imported modules and the property caches of the compiled pages; about 2 MiB
// on the thread that reads the workspace, where the tasks are decoded (they live on in the
// lists); 3.5 MiB of the program's own code, its pages compiled ahead and the embedded fonts;
// 1 MiB of JavaScript heap; and 0.4 MiB of the system's default face, which the toolkit opens as
// its default and fallback font. None of these screens imports Qt Quick Controls (the controls,
// their templates or a style): those modules, about 6 MiB once imported, come with the first menu
// or form that uses them.
//
// The tasks cost about 1.1 KiB each (the slope from 500 to 2,000 tasks), so about 2.2 MiB of the
// figure; a project of one task peaks about 5 MiB lower. Of a task's 1.1 KiB, about 0.7 KiB is its
// document: its id, its nine values of 32 bytes in one list, its title, description and other texts
// of its own; the key list is shared by the tasks that hold the same keys in the same order, and
// the path is made when asked for from the id and the collection's text, which the documents of a
// read share. The rest is its place in the column's list (the document itself, about 100 bytes),
// its entry for the filter (128 bytes; a task of plain ASCII texts shares them with its document,
// others keep folded copies) and its row key. The pages beneath the dashboard count for little
// here: with the home and sign-in pages gone from the stack once the dashboard shows, the figure is
// the same, since what they free is freed after the dashboard has been built. No shadow and no
// spinner is built on these screens under the software renderer (shadows are nine-part pictures,
// spinners make their dots when shown), and the graphical effects module is never loaded.
//
// Prints the figures in MiB, then "RESULT rss_signin <ratio>", "RESULT rss_home <ratio>" and last
// "RESULT rss_dashboard <ratio>".

#include "controllers/dashboard/project_controller.h"
#include "support/bench_helpers.h"
#include "support/bench_workspace.h"
#include "support/board_view.h"
#include "support/program_bench.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace orbel;
using namespace orbel::bench;

namespace {

constexpr int taskCount = 2000;
constexpr int idleMs = 1500;
const QString email = QStringLiteral("ada@orbel.example");

// A field of /proc/self/status in KiB.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no /proc/self/status"));
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLongLong();
    fail(QStringLiteral("no %1 in /proc/self/status").arg(QLatin1String(field)));
}

// Starts the peak over from what is resident now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        fail(QStringLiteral("the peak resident size cannot be reset here"));
}

// Frames keep coming while the screen idles, as on a desktop.
void idle(QQuickWindow *window)
{
    QElapsedTimer clock;
    clock.start();
    waitFor(
        [&] {
            window->update();
            return clock.elapsed() >= idleMs;
        },
        idleMs + 1000);
}

void report(const char *what)
{
    std::printf("peak %s %lld\n", what, statusKiB("VmHWM:"));
    std::fflush(stdout);
}

int runProgram(int argc, char **argv, const QString &workspace, const QString &projectId)
{
    QGuiApplication app(argc, argv);
    ProgramUnderBench program(workspace);
    program.waitForPage(QStringLiteral("AuthScreen"));
    idle(program.window());
    report("signin");

    program.signIn(email, QLatin1String(kBenchPassword));
    report("passwordcheck");
    resetPeak();
    idle(program.window());
    report("home");

    program.untilFrameShows(
        [&] {
            program.context.navigator.push(QStringLiteral("ProjectDashboard"), {{"projectId", projectId}});
        },
        [&] {
            auto *c = program.context.registry.find<ProjectController>();
            return c
                   && c->todoTasks()->count() + c->inProgressTasks()->count() + c->completedTasks()->count()
                          == taskCount
                   && cardsInView(program.window()) > 0;
        },
        "the dashboard's full columns");
    program.waitForPage(QStringLiteral("ProjectDashboard"));
    idle(program.window());
    report("dashboard");
    return 0;
}

int runFloor(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { visible: true; width: 1600; height: 1000\n"
                    "  Rectangle { anchors.fill: parent; color: \"#736879\" } }\n");
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        fail(QStringLiteral("the minimal window did not load"));
    idle(window);
    report("floor");
    return 0;
}

// The "peak <what> <KiB>" lines of a child run of this executable.
QMap<QString, double> runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        fail(QStringLiteral("the child run %1 failed").arg(arguments.join(u' ')));
    QMap<QString, double> out;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "peak")
            out.insert(QString::fromLatin1(words[1]), words[2].toDouble() / 1024);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenSoftwareUnlessSet();
    if (argc == 4 && std::strcmp(argv[1], "--child-program") == 0)
        return runProgram(1, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 2 && std::strcmp(argv[1], "--child-floor") == 0)
        return runFloor(1, argv);

    QCoreApplication app(argc, argv);
    const BenchWorkspace workspace({benchPlan(email, {taskCount})});
    const seeding::SeededWorkspace &seeded = workspace.seeded();
    const auto floor = runChild({QStringLiteral("--child-floor")});
    const auto program = runChild({QStringLiteral("--child-program"), workspace.path(), seeded.projectIds.first()});
    for (const char *key : {"signin", "passwordcheck", "home", "dashboard"})
        if (!program.contains(QLatin1String(key)))
            fail(QStringLiteral("the program's run gave no figure for %1").arg(QLatin1String(key)));
    if (!floor.contains(QStringLiteral("floor")))
        fail(QStringLiteral("the minimal window's run gave no figure"));
    const double f = floor.value(QStringLiteral("floor"));
    std::printf("peak resident MiB: minimal window %.1f; program on the sign-in screen %.1f, through the password "
                "check %.1f, on the home screen %.1f, on a %d-task dashboard %.1f\n",
                f, program.value(QStringLiteral("signin")), program.value(QStringLiteral("passwordcheck")),
                program.value(QStringLiteral("home")), taskCount, program.value(QStringLiteral("dashboard")));
    std::printf("RESULT rss_signin %.2f\n", program.value(QStringLiteral("signin")) / f);
    std::printf("RESULT rss_home %.2f\n", program.value(QStringLiteral("home")) / f);
    std::printf("RESULT rss_dashboard %.2f\n", program.value(QStringLiteral("dashboard")) / f);
    return 0;
}
