#include "backend/cloud/cloud_config.h"

#include <QFile>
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    try {
        return parse(file.readAll());
    } catch (const ConfigError &e) {
        throw ConfigError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}

} // namespace orbel
