#pragma once

#include <QString>

#include <stdexcept>

namespace orbel {

// A start-up step failed. The message names the file and the problem.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orbel
