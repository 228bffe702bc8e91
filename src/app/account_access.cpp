#include "app/account_access.h"

#include "app/app_context.h"
#include "controllers/accounts/input_validator.h"

#include <QQmlEngine>

namespace orbel {

void registerAccountTypes(AppContext &context)
{
    constexpr const char *uri = "Orbel.Core";
    qmlRegisterAnonymousType<AuthController>(uri, 1);
    qmlRegisterAnonymousType<ProfileController>(uri, 1);
    qmlRegisterAnonymousType<StoredEntriesModel>(uri, 1);
    // Owned here and handed to the engine as C++-owned singletons: they live as long as the context.
    auto *auth = new AuthControllerAccess(context.registry, &context.registry);
    auto *profile = new ProfileControllerAccess(context.registry, context.store.get(), &context.registry);
    auto *validator = new InputValidator(context.snackBars, &context.registry);
    qmlRegisterSingletonInstance(uri, 1, 0, "AuthController", auth);
    qmlRegisterSingletonInstance(uri, 1, 0, "ProfileController", profile);
    qmlRegisterSingletonInstance(uri, 1, 0, "InputValidator", validator);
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
