#pragma once

#include "backend/net/rest_client.h"
#include "controllers/app_context.h"
#include "support/firestore_test_server.h"
#include "support/storage_test_server.h"
#include "support/temp_workspace.h"

namespace orbel::test {

// A fresh local workspace in a temp folder, with the backends start-up makes for it.
class LocalAppWorkspace {
    TempWorkspace m_folder; // first: it outlives the context built on it

public:
    LocalAppWorkspace();
    // The folder exists and start-up made its backends.
    bool isValid() const { return m_folder.isValid() && context.store && context.auth && context.files; }
    QString path() const { return m_folder.path(); }

    AppContext context;
};

// The emulator's cloud configuration: any API key does, and a "demo-" project stays on loopback.
CloudConfig emulatorCloudConfig();
// FIREBASE_AUTH_EMULATOR_HOST is set, so FirebaseAuth talks to the Authentication emulator.
bool authEmulatorConfigured();
inline constexpr const char *kAuthEmulatorMissing =
    "FIREBASE_AUTH_EMULATOR_HOST is not set: start the emulator with scripts/auth-emulator.sh start "
    "and export FIREBASE_AUTH_EMULATOR_HOST=127.0.0.1:9099";

// The cloud workspace on loopback: accounts in the Authentication emulator, documents on a
// Firestore test server, files on a Storage test server, each request with the signed-in user's
// identity token, the kept session in memory. The emulator is shared and keeps its accounts, so
// tests sign up with fresh addresses (uniqueEmail).
class CloudAppWorkspace {
    TempWorkspace m_folder; // first: it outlives the context built on it

public:
    // `rest` sets the transfer timeout and retries of the document and file clients; fault
    // drills shorten them so a stalled request fails within the test.
    explicit CloudAppWorkspace(const RestOptions &rest = {});
    bool isValid() const
    {
        return m_folder.isValid() && firestore.isListening() && storage.isListening() && context.auth->isCloud();
    }

    FirestoreTestServer firestore;
    StorageTestServer storage;
    AppContext context;
};

// "<name>-<random>@example.com", new on every call.
QString uniqueEmail(const QString &name);

} // namespace orbel::test
