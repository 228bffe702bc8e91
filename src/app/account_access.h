#pragma once

#include "controllers/accounts/auth_controller.h"
#include "controllers/accounts/profile_controller.h"
#include "controllers/controller_registry.h"
#include "controllers/engine_context.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orbel {

class DocumentStore;

// QML singleton "AuthController": the registered session controller as `instance`.
class AuthControllerAccess : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AuthController)
    QML_SINGLETON
    Q_PROPERTY(orbel::AuthController *instance READ instance CONSTANT)
public:
    explicit AuthControllerAccess(ControllerRegistry &registry, QObject *parent = nullptr)
        : QObject(parent), m_registry(registry)
    {
    }
    static AuthControllerAccess *create(QQmlEngine *engine, QJSEngine *);
    AuthController *instance() const { return m_registry.find<AuthController>(); }

private:
    ControllerRegistry &m_registry;
};

// QML singleton "ProfileController": the home screen registers the controller for itself with
// registerFor(page) (released when that page leaves the stack); later screens read `instance`.
class ProfileControllerAccess : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfileController)
    QML_SINGLETON
    Q_PROPERTY(orbel::ProfileController *instance READ instance NOTIFY instanceChanged)
public:
    // Without a store (a view shown on its own) there is no profile to register.
    ProfileControllerAccess(ControllerRegistry &registry, DocumentStore *store, QObject *parent = nullptr)
        : QObject(parent), m_registry(registry), m_store(store)
    {
    }
    static ProfileControllerAccess *create(QQmlEngine *engine, QJSEngine *);

    ProfileController *instance() const { return m_registry.find<ProfileController>(); }
    Q_INVOKABLE orbel::ProfileController *registerFor(QObject *page);

Q_SIGNALS:
    void instanceChanged();

private:
    ControllerRegistry &m_registry;
    DocumentStore *m_store;
};

} // namespace orbel
