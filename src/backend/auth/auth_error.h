#pragma once

#include <QString>

#include <exception>

namespace orbel {

// A failed account operation. `code` is the service's own code (the cloud's codes, which the
// local accounts use too): EMAIL_NOT_FOUND, INVALID_PASSWORD, INVALID_LOGIN_CREDENTIALS,
// EMAIL_EXISTS, WEAK_PASSWORD, MISSING_PASSWORD, INVALID_EMAIL, USER_DISABLED, TOKEN_EXPIRED,
// NETWORK_ERROR, CANCELLED, NOT_SUPPORTED, ...
class AuthError : public std::exception {
public:
    AuthError(QString code, QString message)
        : m_code(std::move(code)), m_message(std::move(message)), m_what(m_message.toUtf8())
    {
    }

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace orbel
