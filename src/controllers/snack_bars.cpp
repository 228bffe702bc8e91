#include "controllers/snack_bars.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"

#include <QQmlEngine>

namespace orbel {

SnackBars *SnackBarsSingleton::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "SnackBars");
    if (!context)
        return nullptr;
    QQmlEngine::setObjectOwnership(&context->app().snackBars, QQmlEngine::CppOwnership);
    return &context->app().snackBars;
}

} // namespace orbel
