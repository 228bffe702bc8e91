#pragma once

#include <QCoroTask>
#include <QString>

namespace orbel {

// Where the cloud session of an earlier run is kept: one secret per entry name. Implementations
// never fall back to a plain-text file; when no keychain answers, the session is simply not kept.
class SessionKeychain {
public:
    virtual ~SessionKeychain() = default;

    // The kept secret, or "" when there is none or no keychain answers.
    virtual QCoro::Task<QString> read(QString entry) = 0;
    // Returns false when the secret could not be kept.
    virtual QCoro::Task<bool> write(QString entry, QString secret) = 0;
    virtual QCoro::Task<void> remove(QString entry) = 0;
};

} // namespace orbel
