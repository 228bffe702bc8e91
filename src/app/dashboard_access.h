#pragma once

namespace orbel {

class EngineInstances;
struct AppContext;

// What the dashboard's singletons need from the program: SharedFiles (saving shared files) the
// file dialogs, downloads into the workspace and the snack bars. DashboardRules and Links
// (opening assets in the browser) make themselves.
void provideDashboardInstances(EngineInstances &instances, AppContext &context);

} // namespace orbel
