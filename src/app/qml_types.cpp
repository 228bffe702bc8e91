#include "app/qml_types.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"
#include "ui/stack_accessibility.h"
#include "ui/svg_image_provider.h"

#include <QCoroQml>
#include <QQmlEngine>

namespace orbel {

void handToEngine(QQmlEngine &engine, AppContext &context)
{
    installStackAccessibility();
    // QCoro's awaitable for QML (QCoro's own run-time registration; it declares no module).
    QCoro::Qml::registerTypes();
    EngineContext::attach(engine, context);
    // The window's first frame draws the splash logo through it before any singleton exists.
    installSvgImageProvider(engine);
}

} // namespace orbel
