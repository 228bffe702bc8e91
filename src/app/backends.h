#pragma once

#include "app/app_context.h"
#include "app/startup_options.h"

namespace orbel {

// Start-up steps 2 to 4: the document store, then the account and file services, on the cloud
// when a configuration is given, else on the local workspace. Throws StartupError.
void createBackends(const StartupOptions &options, AppContext &context);

// Makes sure the workspace folder exists and can be written; throws StartupError otherwise.
void prepareWorkspaceDir(const QString &dir);

} // namespace orbel
