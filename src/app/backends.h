#pragma once

#include "app/startup_options.h"
#include "controllers/app_context.h"

#include <functional>
#include <future>
#include <memory>

namespace orbel {

// Start-up steps 2 to 4: the document store, then the account and file services, on the cloud
// when a configuration is given, else on the local workspace. Throws StartupError.
void createBackends(const StartupOptions &options, AppContext &context);

class WorkspaceDatabase;

// The same in two halves, so that the local workspace's database opens on a worker thread while
// the main thread builds the QML engine. startBackends checks the folder and the cloud
// configuration and starts the opening, after which the worker calls `whenOpened` on its own
// thread (opened or failed); finishBackends waits for it and makes the services. Each throws
// StartupError, with the messages createBackends gives.
struct BackendsOpening {
    std::future<std::shared_ptr<WorkspaceDatabase>> database; // the local workspace only
    // Whether finishBackends would not wait.
    bool ready() const;
};
BackendsOpening startBackends(const StartupOptions &options, AppContext &context,
                              std::function<void()> whenOpened = {});
void finishBackends(BackendsOpening &opening, AppContext &context);

// Makes sure the workspace folder exists and can be written; throws StartupError otherwise.
void prepareWorkspaceDir(const QString &dir);

} // namespace orbel
