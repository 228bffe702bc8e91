#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace orbel::test {

// A complete cloud configuration with every key set, then `changes` written over it and the keys
// in `dropped` taken out: the JSON text of a configuration file.
inline QByteArray cloudConfigJson(const QJsonObject &changes = {}, const QStringList &dropped = {})
{
    QJsonObject config{
        {"apiKey", "k"},     {"appId", "a"},         {"messagingSenderId", "m"}, {"projectId", "p"},
        {"authDomain", "d"}, {"storageBucket", "b"}, {"oauthClientId", "c"},     {"oauthClientSecret", "s"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        config.insert(it.key(), it.value());
    for (const QString &key : dropped)
        config.remove(key);
    return QJsonDocument(config).toJson(QJsonDocument::Compact);
}

} // namespace orbel::test
