#pragma once

namespace orbel {

// Makes the project directory screens' C++ side reachable from QML under "import Orbel.Core":
// the types ProjectEntriesModel and ProjectMembersSelection and the singleton RecentProjectsRules.
void registerProjectDirectoryTypes();

} // namespace orbel
