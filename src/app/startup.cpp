#include "app/startup.h"

#include "app/app_context.h"
#include "app/backends.h"
#include "app/session.h"
#include "app/startup_error.h"
#include "app/startup_failure.h"
#include "app/startup_options.h"
#include "ui/controls_style.h"
#include "ui/font_warm_up.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstdio>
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
    QGuiApplication::setOrganizationName(QStringLiteral("Orbel"));
    QGuiApplication::setApplicationName(QStringLiteral("Orbel"));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("orbel"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    useControlsStyle();

    StartupOptions options;
    try {
        options = StartupOptions::parse(QGuiApplication::arguments());
    } catch (const std::invalid_argument &e) {
        return reportStartupFailure(QString::fromStdString(e.what()) + QStringLiteral(" (see --help)"), false);
    }

    fontWarmUp.wait();
    loadFirstFrameFonts();

    // Steps 2 to 4: store, then account and file services.
    AppContext context;
    try {
        createBackends(options, context);
    } catch (const StartupError &e) {
        return reportStartupFailure(e.message(), !options.exitOnFailure);
    }

    // Step 5: the session controller, ready after the first frame; step 6 starts the view.
    QQmlApplicationEngine engine;
    if (!startUserInterface(context, engine))
        return reportStartupFailure(QStringLiteral("the user interface could not be loaded"), false);
    return QGuiApplication::exec();
}

} // namespace orbel
