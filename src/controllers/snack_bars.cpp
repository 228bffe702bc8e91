#include "controllers/snack_bars.h"

#include "controllers/engine_context.h"

namespace orbel {

SnackBars *SnackBarsSingleton::create(QQmlEngine *engine, QJSEngine *)
{
    return EngineContext::programObject(engine, &AppContext::snackBars, "SnackBars");
}

} // namespace orbel
