#pragma once

#include "backend/auth/session_keychain.h"

#include <QHash>

namespace orbel::test {

// A keychain that keeps its secrets in memory for one test run.
class FakeKeychain final : public SessionKeychain {
public:
    QHash<QString, QString> entries;

    QCoro::Task<QString> read(QString entry) override { co_return entries.value(entry); }
    QCoro::Task<bool> write(QString entry, QString secret) override
    {
        entries.insert(entry, secret);
        co_return true;
    }
    QCoro::Task<void> remove(QString entry) override
    {
        entries.remove(entry);
        co_return;
    }
};

} // namespace orbel::test
