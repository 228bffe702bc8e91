#include "app/backends.h"

#include "app/startup_error.h"
#include "backend/auth/firebase_auth.h"
#include "backend/auth/local_auth.h"
#include "backend/auth/os_keychain.h"
#include "backend/files/cloud_storage.h"
#include "backend/files/local_files.h"
#include "backend/store/firestore_store.h"
#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <chrono>

namespace orbel {

namespace {

// Everything on the workspace folder: documents and accounts in its database, files beside it.
void createLocalBackends(std::future<std::shared_ptr<WorkspaceDatabase>> &opening, AppContext &context)
{
    try {
        auto database = opening.get();
        context.store = std::make_unique<LocalStore>(*database);
        context.auth = std::make_unique<LocalAuth>(*database);
    } catch (const StoreError &e) {
        throw StartupError(e.message());
    }
    context.files = std::make_unique<LocalFiles>(context.workspaceDir);
}

// The cloud project: documents in Firestore, accounts in Firebase Authentication, files in Cloud
// Storage. Every request carries the identity token of whoever is signed in when it is made.
void createCloudBackends(AppContext &context)
{
    const CloudConfig &config = *context.cloud;
    AppContext *ctx = &context;
    const TokenProvider tokens = [ctx](bool forceRefresh) { return ctx->auth->idToken(forceRefresh); };
    context.store = std::make_unique<FirestoreStore>(config.projectId, tokens);
    context.auth = std::make_unique<FirebaseAuth>(config, std::make_unique<OsKeychain>());
    context.files = std::make_unique<CloudStorage>(config.storageBucket, tokens);
}

} // namespace

void prepareWorkspaceDir(const QString &dir)
{
    QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        throw StartupError(QStringLiteral("%1: the workspace is not a folder").arg(dir));
    if (!QDir().mkpath(dir))
        throw StartupError(QStringLiteral("%1: the workspace folder cannot be created").arg(dir));
    QTemporaryFile probe(dir + QStringLiteral("/.write-check-XXXXXX"));
    if (!probe.open())
        throw StartupError(QStringLiteral("%1: the workspace folder is not writable").arg(dir));
}

bool BackendsOpening::ready() const
{
    return !database.valid() || database.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

BackendsOpening startBackends(const StartupOptions &options, AppContext &context, std::function<void()> whenOpened)
{
    context.workspaceDir = options.workspaceDir;
    prepareWorkspaceDir(context.workspaceDir);
    if (!options.cloudConfigPath.isEmpty()) {
        try {
            context.cloud = CloudConfig::load(options.cloudConfigPath);
        } catch (const ConfigError &e) {
            throw StartupError(e.message());
        }
    }
    BackendsOpening opening;
    if (!context.cloud)
        opening.database = std::async(std::launch::async, [dir = context.workspaceDir, whenOpened] {
            const auto tell = qScopeGuard([&whenOpened] {
                if (whenOpened)
                    whenOpened();
            });
            return WorkspaceDatabase::open(dir);
        });
    return opening;
}

void finishBackends(BackendsOpening &opening, AppContext &context)
{
    if (context.cloud)
        createCloudBackends(context);
    else
        createLocalBackends(opening.database, context);
}

void createBackends(const StartupOptions &options, AppContext &context)
{
    BackendsOpening opening = startBackends(options, context);
    finishBackends(opening, context);
}

} // namespace orbel
