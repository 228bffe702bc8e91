#include "controllers/dashboard/project_controller_lease.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"

namespace orbel {

ProjectControllerLease::ProjectControllerLease(QObject *parent)
    : ControllerLease(ProjectController::staticMetaObject, parent)
{
}

QObject *ProjectControllerLease::make(EngineContext &context)
{
    AppContext &app = context.app();
    if (!app.store)
        return nullptr;
    auto *made = new ProjectController(*app.store, app.navigator, app.snackBars);
    made->setFileDialogs(&context.uploadDialogs());
    made->setStorageStarter([&app] { return app.files.get(); });
    return made;
}

void ProjectControllerLease::taken(EngineContext &context)
{
    context.showUploadDialogsOver(parent());
}

} // namespace orbel
