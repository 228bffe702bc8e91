#pragma once

namespace orbel {

struct AppContext;

// Makes the dashboard's C++ side reachable from QML under "import Orbel.Core": the singletons
// DashboardRules, SharedFiles (saving shared files) and Links (opening assets in the browser).
void registerDashboardTypes(AppContext &context);

} // namespace orbel
