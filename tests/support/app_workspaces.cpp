#include "support/app_workspaces.h"

#include "app/backends.h"
#include "app/startup_error.h"
#include "backend/auth/firebase_auth.h"
#include "backend/files/cloud_storage.h"
#include "backend/store/firestore_store.h"
#include "support/fake_keychain.h"

#include <QUuid>

namespace orbel::test {

LocalAppWorkspace::LocalAppWorkspace()
{
    if (!m_folder.isValid())
        return;
    StartupOptions options;
    options.workspaceDir = m_folder.path();
    try {
        createBackends(options, context);
    } catch (const StartupError &e) {
        qWarning("the local workspace could not start: %s", qPrintable(e.message()));
    }
}

CloudConfig emulatorCloudConfig()
{
    CloudConfig config;
    config.apiKey = QStringLiteral("emulator-api-key");
    config.projectId = QStringLiteral("demo-orbel");
    config.storageBucket = QStringLiteral("demo-orbel.appspot.com");
    return config;
}

bool authEmulatorConfigured()
{
    return !qEnvironmentVariableIsEmpty("FIREBASE_AUTH_EMULATOR_HOST");
}

CloudAppWorkspace::CloudAppWorkspace(const RestOptions &rest)
    : firestore(emulatorCloudConfig().projectId), storage(emulatorCloudConfig().storageBucket)
{
    context.workspaceDir = m_folder.path();
    context.cloud = emulatorCloudConfig();
    AppContext *ctx = &context;
    const TokenProvider tokens = [ctx](bool forceRefresh) { return ctx->auth->idToken(forceRefresh); };
    FirestoreOptions storeOptions;
    storeOptions.baseUrl = firestore.apiBaseUrl();
    storeOptions.listenUrl = firestore.listenUrl();
    storeOptions.rest = rest;
    context.store = std::make_unique<FirestoreStore>(context.cloud->projectId, tokens, nullptr, storeOptions);
    context.auth = std::make_unique<FirebaseAuth>(*context.cloud, std::make_unique<FakeKeychain>());
    CloudStorageOptions fileOptions;
    fileOptions.baseUrl = storage.origin();
    fileOptions.rest = rest;
    context.files = std::make_unique<CloudStorage>(context.cloud->storageBucket, tokens, nullptr, fileOptions);
}

QString uniqueEmail(const QString &name)
{
    return QStringLiteral("%1-%2@example.com").arg(name, QUuid::createUuid().toString(QUuid::Id128).left(12));
}

} // namespace orbel::test
