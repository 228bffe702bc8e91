#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace orbel::test {

// The claims of an identity token (a JWT, as the Authentication emulator issues it unsigned),
// and its header when asked for; empty when the text is not a token.
inline QJsonObject tokenClaims(const QByteArray &token, QJsonObject *header = nullptr)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return {};
    const auto decode = [](const QByteArray &part) {
        return QJsonDocument::fromJson(
                   QByteArray::fromBase64(part, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
            .object();
    };
    if (header)
        *header = decode(parts[0]);
    return decode(parts[1]);
}

} // namespace orbel::test
