#pragma once

#include "backend/net/token_provider.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace orbel::test {

// Hands out identity tokens "token-1", "token-2", ...: the same one until a refresh is asked
// for. Records every call, so tests can see when a refresh happened.
class TestTokens {
public:
    TokenProvider provider()
    {
        return [this](bool forceRefresh) { return give(this, forceRefresh); };
    }

    QString current() const { return QStringLiteral("token-%1").arg(m_given); }
    // The account service renewed the token by itself (near its expiry): the next call, even
    // without forceRefresh, gives the new one.
    void renew() { ++m_given; }

    QList<bool> calls;      // forceRefresh of every call, in order
    bool signedOut = false; // gives "" (nobody signed in)
    bool failing = false;   // throws, as an account service does when the refresh is refused

private:
    static QCoro::Task<QString> give(TestTokens *self, bool forceRefresh)
    {
        self->calls.append(forceRefresh);
        if (self->failing)
            throw std::runtime_error("The sign-in has expired. Please sign in again.");
        if (self->signedOut)
            co_return QString();
        if (forceRefresh || self->m_given == 0)
            ++self->m_given;
        co_return self->current();
    }

    int m_given = 0;
};

} // namespace orbel::test
