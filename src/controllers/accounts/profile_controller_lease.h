#pragma once

#include "controllers/accounts/profile_controller.h"
#include "controllers/controller_lease.h"

#include <QtQml/qqmlregistration.h>

namespace orbel {

// A page's hold on the one ProfileController (see ControllerLease). The home screen registers
// it; the later screens look it up:
//     ProfileControllerLease { id: profileLease; registers: false }
//     readonly property ProfileController profile: profileLease.controller
// (The base named in full, so that the QML type description finds it.)
class ProfileControllerLease : public orbel::ControllerLease {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::ProfileController *controller READ controller NOTIFY controllerChanged)
public:
    explicit ProfileControllerLease(QObject *parent = nullptr);

    ProfileController *controller() const { return qobject_cast<ProfileController *>(held()); }

protected:
    QObject *make(EngineContext &context) override;
};

} // namespace orbel
