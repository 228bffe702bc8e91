#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace orbel {

// Settings of the cloud project, read from cloud.json. Secrets in here are never logged.
struct CloudConfig {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString oauthClientId;
    QString oauthClientSecret;

    // Parses the file's bytes; throws ConfigError naming the problem.
    static CloudConfig parse(const QByteArray &json);
    // The largest configuration file read; the real one is well under a kilobyte.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

    // Reads and parses a regular file of at most kMaxFileBytes; throws ConfigError naming the
    // file and the problem.
    static CloudConfig load(const QString &path);
};

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orbel
