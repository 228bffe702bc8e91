#pragma once

#include "app/controller_registry.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/engine_instances.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickWindow;

namespace orbel {

struct AppContext;
class EngineInstances;
class QuickFileDialogs;

// What the singleton ProjectController needs from the program.
void provideProjectInstances(EngineInstances &instances, AppContext &context);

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
    ProjectControllerAccess(ControllerRegistry &registry, AppContext *context, QObject *parent = nullptr);
    ~ProjectControllerAccess() override;
    static ProjectControllerAccess *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineInstances::instanceFor<ProjectControllerAccess>(engine);
    }

    ProjectController *instance() const { return m_registry.find<ProjectController>(); }
    Q_INVOKABLE orbel::ProjectController *registerFor(QObject *page);

Q_SIGNALS:
    void instanceChanged();

private:
    ControllerRegistry &m_registry;
    AppContext *m_context;
    // The file chooser for shared files, made with the engine of the first page that registers,
    // opened over the window of the page that registered last.
    std::unique_ptr<QuickFileDialogs> m_dialogs;
    QPointer<QQuickWindow> m_window;
};

} // namespace orbel
