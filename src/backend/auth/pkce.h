#pragma once

#include <QByteArray>

namespace orbel {

// Proof Key for Code Exchange (RFC 7636) with the S256 method: the authorization request carries
// the challenge, the token request the verifier, so an intercepted code is of no use to anyone else.
struct Pkce {
    QByteArray verifier;  // 43 characters of [A-Za-z0-9-_]
    QByteArray challenge; // base64url(SHA-256(verifier)), without padding

    static Pkce generate();
    static QByteArray challengeFor(const QByteArray &verifier);
};

// `bytes` random bytes from the system's generator, base64url-encoded without padding.
QByteArray randomUrlSafeToken(int bytes);

} // namespace orbel
