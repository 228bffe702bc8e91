#include "controllers/accounts/profile_controller_lease.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"

namespace orbel {

ProfileControllerLease::ProfileControllerLease(QObject *parent)
    : ControllerLease(ProfileController::staticMetaObject, parent)
{
}

QObject *ProfileControllerLease::make(EngineContext &context)
{
    AppContext &app = context.app();
    return app.store ? new ProfileController(*app.store) : nullptr;
}

} // namespace orbel
