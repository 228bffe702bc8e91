#include "app/qml_types.h"

#include "app/account_access.h"
#include "app/app_context.h"
#include "app/dashboard_access.h"
#include "app/project_access.h"
#include "controllers/engine_instances.h"
#include "ui/stack_accessibility.h"

#include <QQmlEngine>

namespace orbel {

void provideQmlInstances(QQmlEngine &engine, AppContext &context)
{
    installStackAccessibility();
    EngineInstances &instances = EngineInstances::of(&engine);
    instances.provide(&context.navigator);
    instances.provide(&context.snackBars);
    provideAccountInstances(instances, context);
    provideDashboardInstances(instances, context);
    provideProjectInstances(instances, context);
}

} // namespace orbel
