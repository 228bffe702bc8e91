#include "backend/cloud/cloud_config.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace orbel {

CloudConfig CloudConfig::parse(const QByteArray &json)
{
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ConfigError(
            QStringLiteral("not valid JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        throw ConfigError(QStringLiteral("not a JSON object"));
    const auto obj = doc.object();

    CloudConfig config;
    const std::pair<const char *, QString *> keys[] = {
        {"apiKey", &config.apiKey},
        {"appId", &config.appId},
        {"messagingSenderId", &config.messagingSenderId},
        {"projectId", &config.projectId},
        {"authDomain", &config.authDomain},
        {"storageBucket", &config.storageBucket},
        {"oauthClientId", &config.oauthClientId},
        {"oauthClientSecret", &config.oauthClientSecret},
    };
    for (const auto &[key, target] : keys) {
        const auto value = obj.value(QLatin1String(key));
        if (value.isUndefined())
            throw ConfigError(QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)));
        if (!value.isString())
            throw ConfigError(QStringLiteral("key \"%1\" must be a string").arg(QLatin1String(key)));
        *target = value.toString();
    }
    if (config.projectId.isEmpty())
        throw ConfigError(QStringLiteral("key \"projectId\" is empty"));
    if (config.apiKey.isEmpty())
        throw ConfigError(QStringLiteral("key \"apiKey\" is empty"));
    return config;
}

CloudConfig CloudConfig::load(const QString &path)
{
    // Only a regular file (or a link to one): a device never ends and a pipe may never answer.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw ConfigError(QStringLiteral("%1: not a regular file").arg(path));
    const auto tooLarge = [&] {
        return ConfigError(
            QStringLiteral("%1: larger than %2 KiB, not a configuration").arg(path).arg(kMaxFileBytes / 1024));
    };
    if (info.isFile() && info.size() > kMaxFileBytes)
        throw tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    // Read with the same bound, in case the file grew since it was looked at.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw tooLarge();
    try {
        return parse(bytes);
    } catch (const ConfigError &e) {
        throw ConfigError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}

} // namespace orbel
