#pragma once

// Small helpers the screen benchmarks share.

#include "app/qml_types.h"
#include "controllers/app_context.h"
#include "ui/controls_style.h"
#include "ui/fonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QQmlEngine>
#include <QtGlobal>

#include <algorithm>
#include <functional>

namespace orbel::bench {

// Screen benchmarks draw offscreen with the software renderer unless told otherwise, so their
// figures compare on any machine; call before the application object is made.
inline void useOffscreenSoftwareUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

// A bare engine that sees the program's style, fonts, QML modules and instances, as its screens
// do; call once the application object is there and before any QML is loaded.
inline void prepareScreenEngine(QQmlEngine &engine, AppContext &context)
{
    useControlsStyle();
    loadEmbeddedFonts();
    engine.addImportPath(QStringLiteral("qrc:/"));
    handToEngine(engine, context);
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Runs the event loop until `done` answers true, or the time is up.
inline void waitFor(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace orbel::bench
