#pragma once

#include "app/controller_registry.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/accounts/profile_controller.h"

#include <QObject>
#include <QPointer>

namespace orbel {

class DocumentStore;
struct AppContext;

// Makes the account screens' C++ side reachable from QML under "import Orbel.Core": the singletons
// AuthController (its `instance`), ProfileController and InputValidator.
void registerAccountTypes(AppContext &context);

// QML singleton "AuthController": the registered session controller as `instance`.
class AuthControllerAccess : public QObject {
    Q_OBJECT
    Q_PROPERTY(orbel::AuthController *instance READ instance CONSTANT)
public:
    explicit AuthControllerAccess(ControllerRegistry &registry, QObject *parent = nullptr)
        : QObject(parent), m_registry(registry)
    {
    }
    AuthController *instance() const { return m_registry.find<AuthController>(); }

private:
    ControllerRegistry &m_registry;
};

// QML singleton "ProfileController": the home screen registers the controller for itself with
// registerFor(page) (released when that page leaves the stack); later screens read `instance`.
class ProfileControllerAccess : public QObject {
    Q_OBJECT
    Q_PROPERTY(orbel::ProfileController *instance READ instance NOTIFY instanceChanged)
public:
    // Without a store (a view shown on its own) there is no profile to register.
    ProfileControllerAccess(ControllerRegistry &registry, DocumentStore *store, QObject *parent = nullptr)
        : QObject(parent), m_registry(registry), m_store(store)
    {
    }

    ProfileController *instance() const { return m_registry.find<ProfileController>(); }
    Q_INVOKABLE orbel::ProfileController *registerFor(QObject *page);

Q_SIGNALS:
    void instanceChanged();

private:
    ControllerRegistry &m_registry;
    DocumentStore *m_store;
};

} // namespace orbel
