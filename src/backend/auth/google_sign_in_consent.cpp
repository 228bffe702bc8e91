#include "backend/auth/google_sign_in_consent.h"

namespace orbel {

GoogleSignInConsent::GoogleSignInConsent(const CloudConfig &config, QObject *parent)
    : QObject(parent), m_signIn(
                           config,
                           [this](const QUrl &address) {
                               if (!m_openBrowser)
                                   return false;
                               try {
                                   m_openBrowser(address);
                                   return true;
                               } catch (const AuthError &) {
                                   return false;
                               }
                           },
                           this)
{
}

QCoro::Task<std::optional<QString>> GoogleSignInConsent::accessToken(std::function<void(const QUrl &)> openBrowser)
{
    m_openBrowser = std::move(openBrowser);
    co_return co_await m_signIn.signIn();
}

} // namespace orbel
