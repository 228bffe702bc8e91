#include "app/account_access.h"

#include "controllers/app_context.h"

#include <QQmlEngine>

namespace orbel {

AuthControllerAccess *AuthControllerAccess::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "AuthController");
    return context ? new AuthControllerAccess(context->app().registry) : nullptr;
}

ProfileControllerAccess *ProfileControllerAccess::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "ProfileController");
    return context ? new ProfileControllerAccess(context->app().registry, context->app().store.get()) : nullptr;
}

ProfileController *ProfileControllerAccess::registerFor(QObject *page)
{
    if (!m_store)
        return nullptr;
    const bool existed = m_registry.find<ProfileController>() != nullptr;
    auto *controller = m_registry.put<ProfileController>([this] { return new ProfileController(*m_store); }, page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    if (!existed) {
        if (page)
            connect(page, &QObject::destroyed, this, &ProfileControllerAccess::instanceChanged);
        Q_EMIT instanceChanged();
    }
    return controller;
}

} // namespace orbel
