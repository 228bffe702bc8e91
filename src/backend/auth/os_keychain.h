#pragma once

#include "backend/auth/session_keychain.h"

namespace orbel {

// The operating system's keychain (Secret Service, KWallet, macOS Keychain, Windows Credential
// Manager) through QtKeychain, under the service name "Orbel".
class OsKeychain : public SessionKeychain {
public:
    QCoro::Task<QString> read(QString entry) override;
    QCoro::Task<bool> write(QString entry, QString secret) override;
    QCoro::Task<void> remove(QString entry) override;
};

} // namespace orbel
