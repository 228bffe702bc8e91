#pragma once

#include <QString>

#include <exception>

namespace orbel {

// A failed store request. `message` is readable and safe to show to the user.
class StoreError : public std::exception {
public:
    enum class Code {
        NotFound,
        AlreadyExists,
        InvalidArgument,
        PermissionDenied,
        Unauthenticated,
        Unavailable,
        Timeout,
        Network,
        BadResponse,
        Internal
    };

    StoreError(Code code, QString message) : m_code(code), m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    Code code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Code m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace orbel
