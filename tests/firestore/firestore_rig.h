#pragma once

#include "backend/store/firestore_store.h"
#include "support/firestore_test_server.h"
#include "support/test_tokens.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace orbel::test {

// Short pauses, so that tests see a dropped stream come back and a released one close quickly.
inline constexpr ListenOptions kTestListenOptions{.backoffMs = 20, .maxBackoffMs = 500, .lingerMs = 50};

// A store talking to its own loopback server with short timeouts.
struct FirestoreRig {
    explicit FirestoreRig(int timeoutMs = 2000, int maxRetries = 3)
        : FirestoreRig(RestOptions{.timeoutMs = timeoutMs, .maxRetries = maxRetries, .backoffMs = 5})
    {
    }
    explicit FirestoreRig(const RestOptions &rest, int listingDeadlineMs = FirestoreOptions{}.listingDeadlineMs)
    {
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        options.listenUrl = server.listenUrl();
        options.listen = kTestListenOptions;
        options.rest = rest;
        options.listingDeadlineMs = listingDeadlineMs;
        store = std::make_unique<FirestoreStore>(server.projectId(), tokens.provider(), nullptr, options);
    }

    FirestoreTestServer server;
    TestTokens tokens;
    std::unique_ptr<FirestoreStore> store;
};

inline QJsonObject jsonObject(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace orbel::test
