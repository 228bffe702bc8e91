#pragma once

#include "controllers/accounts/auth_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orbel {

class ControllerRegistry;

// QML singleton "AuthController": the session controller that start-up registered for the whole
// run, as `instance`.
class AuthControllerAccess : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AuthController)
    QML_SINGLETON
    Q_PROPERTY(orbel::AuthController *instance READ instance CONSTANT)
public:
    explicit AuthControllerAccess(ControllerRegistry &registry, QObject *parent = nullptr);
    static AuthControllerAccess *create(QQmlEngine *engine, QJSEngine *);

    AuthController *instance() const;

private:
    QPointer<ControllerRegistry> m_registry;
};

} // namespace orbel
