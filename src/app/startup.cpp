#include "app/startup.h"

#include "app/backends.h"
#include "app/first_screen_compile.h"
#include "app/session.h"
#include "app/startup_error.h"
#include "app/startup_failure.h"
#include "app/startup_options.h"
#include "controllers/app_context.h"
#include "ui/controls_style.h"
#include "ui/font_warm_up.h"
#include "ui/svg_image_provider.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QScopeGuard>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace orbel {

int runApplication(int argc, char **argv)
{
    if (StartupOptions::asksForHelp(argc, argv)) {
        std::fputs(qPrintable(StartupOptions::usage()), stdout);
        return 0;
    }

    // Step 1: the toolkit, so platform services can be used before the first frame.
    FontWarmUp fontWarmUp;
    QGuiApplication app(argc, argv);
    // The workers below wake this thread when they are done (see FirstScreenCompile::serveUntil).
    const auto wake = wakerOfThisThread();
    // From here the worker uses the toolkit's font database: it ends before the toolkit does.
    const auto fontsDone = qScopeGuard([&fontWarmUp] { fontWarmUp.wait(); });
    fontWarmUp.loadFirstFrameFonts(wake);
    // The splash screen's logo, at the size the first frame (Main.qml) gives it, drawn meanwhile
    // as well.
    SvgImageProvider::drawAhead(QStringLiteral("assets/svgs/orbel_logo.svg"), QSize(330, 120) * app.devicePixelRatio());
    QGuiApplication::setOrganizationName(QStringLiteral("Orbel"));
    QGuiApplication::setApplicationName(QStringLiteral("Orbel"));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("orbel"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The QML engine, with the first screen compiling on its loader thread from here on: the
    // longest part of start-up, and it needs only the toolkit. Nothing is made or shown before
    // step 6.
    std::optional<QQmlApplicationEngine> engine(std::in_place);
    FirstScreenCompile compiling(*engine);
    // Read when the Qt Quick Controls are first imported, after the first frame.
    useControlsStyle();

    StartupOptions options;
    try {
        options = StartupOptions::parse(QGuiApplication::arguments());
    } catch (const std::invalid_argument &e) {
        engine.reset();
        return reportStartupFailure(QString::fromStdString(e.what()) + QStringLiteral(" (see --help)"), false);
    }

    // Steps 2 to 4: store, then account and file services. The workspace opens on a worker
    // thread.
    AppContext context;
    BackendsOpening opening;
    try {
        opening = startBackends(options, context, wake);
    } catch (const StartupError &e) {
        engine.reset();
        return reportStartupFailure(e.message(), !options.exitOnFailure);
    }
    // Step 6 needs the splash screen's face registered by the font worker and opened on this
    // thread, which is done while the loader thread is still registering the Qt Quick types;
    // every wait answers the loader thread.
    compiling.serveUntil([&fontWarmUp] { return fontWarmUp.done(); });
    fontWarmUp.wait();
    openFirstFrameFaces();
    compiling.serveUntil([&opening] { return opening.ready(); });
    try {
        finishBackends(opening, context);
    } catch (const StartupError &e) {
        engine.reset();
        return reportStartupFailure(e.message(), !options.exitOnFailure);
    }
    compiling.serve();

    // Step 5: the session controller, ready after the first frame; step 6 starts the view.
    if (!startUserInterface(context, *engine))
        return reportStartupFailure(QStringLiteral("the user interface could not be loaded"), false);
    return QGuiApplication::exec();
}

} // namespace orbel
