#include "app/account_access.h"

#include "app/app_context.h"
#include "controllers/accounts/input_validator.h"

#include <QQmlEngine>

namespace orbel {

void provideAccountInstances(EngineInstances &instances, AppContext &context)
{
    // Made when a screen first asks, owned with the engine; they use the context, which outlives it.
    instances.provideRecipe<AuthControllerAccess>([&context] { return new AuthControllerAccess(context.registry); });
    instances.provideRecipe<ProfileControllerAccess>(
        [&context] { return new ProfileControllerAccess(context.registry, context.store.get()); });
    instances.provideRecipe<InputValidator>([&context] { return new InputValidator(context.snackBars); });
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
