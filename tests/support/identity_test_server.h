#pragma once

#include "loopback_http_server.h"

#include <QString>

namespace orbel::test {

// A small stand-in for the Identity Toolkit and Secure Token REST APIs on loopback, reached the
// way the emulator is (FIREBASE_AUTH_EMULATOR_HOST=host:port). It knows one account, signs it in
// by password, renews identity tokens ("id-1", "id-2", ...) for its refresh token and looks the
// account up by a token it issued. Every request is recorded, so tests count refreshes.
class IdentityTestServer : public LoopbackHttpServer {
public:
    explicit IdentityTestServer(const QHostAddress &address = QHostAddress::LocalHost);

    // "<address>:<port>", the value for FIREBASE_AUTH_EMULATOR_HOST.
    QString hostAndPort() const;
    // Requests made to the token endpoint.
    int refreshCount() const;

    QString uid = QStringLiteral("uid-ann");
    QString email = QStringLiteral("ann@example.com");
    QString password = QStringLiteral("secret-pass-1");
    QString refreshToken = QStringLiteral("refresh-ann");
    qint64 expiresInSecs = 3600;

protected:
    HttpAnswer handle(const RecordedRequest &request) override;
    bool needsAuthorization(const RecordedRequest &) const override { return false; }

private:
    HttpAnswer issue(bool secureTokenForm);

    int m_issued = 0;
};

} // namespace orbel::test
