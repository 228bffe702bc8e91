#include "controllers/accounts/auth_controller_access.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"

namespace orbel {

AuthControllerAccess::AuthControllerAccess(ControllerRegistry &registry, QObject *parent)
    : QObject(parent), m_registry(&registry)
{
}

AuthControllerAccess *AuthControllerAccess::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "AuthController");
    return context ? new AuthControllerAccess(context->app().registry) : nullptr;
}

AuthController *AuthControllerAccess::instance() const
{
    return m_registry ? m_registry->find<AuthController>() : nullptr;
}

} // namespace orbel
