#include "backend/auth/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace orbel {

namespace {
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QByteArray randomUrlSafeToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator *generator = QRandomGenerator::system();
    for (char &c : raw)
        c = static_cast<char>(generator->bounded(256));
    return raw.toBase64(kBase64Url);
}

QByteArray Pkce::challengeFor(const QByteArray &verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(kBase64Url);
}

Pkce Pkce::generate()
{
    // 32 bytes give the 43-character verifier, the shortest RFC 7636 allows, with 256 bits of entropy.
    Pkce pkce;
    pkce.verifier = randomUrlSafeToken(32);
    pkce.challenge = challengeFor(pkce.verifier);
    return pkce;
}

} // namespace orbel
