#pragma once

#include "controllers/controller_lease.h"
#include "controllers/dashboard/project_controller.h"

#include <QtQml/qqmlregistration.h>

namespace orbel {

// A page's hold on the one ProjectController (see ControllerLease). The dashboard and the create
// project popup register it, whichever comes first; the screens that only read it look it up:
//     ProjectControllerLease { id: projectLease }
//     readonly property ProjectController controller: projectLease.controller
// The upload dialog of the notes opens over the window of the page that took it last.
// (The base named in full, so that the QML type description finds it.)
class ProjectControllerLease : public orbel::ControllerLease {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::ProjectController *controller READ controller NOTIFY controllerChanged)
public:
    explicit ProjectControllerLease(QObject *parent = nullptr);

    ProjectController *controller() const { return qobject_cast<ProjectController *>(held()); }

protected:
    QObject *make(EngineContext &context) override;
    void taken(EngineContext &context) override;
};

} // namespace orbel
