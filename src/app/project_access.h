#pragma once

#include "controllers/controller_registry.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/engine_context.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orbel {

// QML singleton "ProjectController": the dashboard or the create project popup, whichever comes
// first, registers the controller for its page with registerFor(page) (released when that page
// leaves the stack; a later call gives back the one registered); other screens read `instance`.
class ProjectControllerAccess : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProjectController)
    QML_SINGLETON
    Q_PROPERTY(orbel::ProjectController *instance READ instance NOTIFY instanceChanged)
public:
    // Without the context's store (a view shown on its own) there is no controller to register.
    explicit ProjectControllerAccess(EngineContext &context, QObject *parent = nullptr);
    static ProjectControllerAccess *create(QQmlEngine *engine, QJSEngine *);

    ProjectController *instance() const { return m_registry.find<ProjectController>(); }
    Q_INVOKABLE orbel::ProjectController *registerFor(QObject *page);

Q_SIGNALS:
    void instanceChanged();

private:
    ControllerRegistry &m_registry;
    EngineContext &m_context;
};

} // namespace orbel
