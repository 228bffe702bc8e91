#pragma once

#include "backend/auth/google_consent.h"

#include <QCoroTimer>
#include <QStringList>

#include <optional>

namespace orbel::test {

// A browser consent whose outcome the test chooses: an access token, no consent, or a failure
// after the consent (a code exchange that went wrong).
class FakeGoogleConsent final : public GoogleConsent {
public:
    enum class Outcome { Token, Refused, ExchangeFails };

    Outcome outcome = Outcome::Token;
    QString token = QStringLiteral("google-access-token");
    QList<QUrl> openedPages;

    QCoro::Task<std::optional<QString>> accessToken(std::function<void(const QUrl &)> openBrowser) override
    {
        const QUrl page(QStringLiteral("https://consent.example/auth?state=s"));
        openBrowser(page);
        openedPages.append(page);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        switch (outcome) {
        case Outcome::Refused:
            co_return std::nullopt;
        case Outcome::ExchangeFails:
            throw AuthError(QStringLiteral("INVALID_GRANT"), QStringLiteral("the code was refused"));
        case Outcome::Token:
            break;
        }
        co_return QString(token); // a copy: a co_returned member would be moved out
    }
};

} // namespace orbel::test
