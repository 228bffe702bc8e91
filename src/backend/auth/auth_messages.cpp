#include "backend/auth/auth_messages.h"

#include <QHash>

namespace orbel {

QString authErrorMessage(const QString &code, const QString &detail)
{
    static const QHash<QString, QString> messages = {
        {QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("There is no account with this e-mail address.")},
        {QStringLiteral("INVALID_PASSWORD"), QStringLiteral("The password is wrong.")},
        {QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("The e-mail address or the password is wrong.")},
        {QStringLiteral("EMAIL_EXISTS"), QStringLiteral("An account with this e-mail address already exists.")},
        {QStringLiteral("WEAK_PASSWORD"), QStringLiteral("The password must have at least 6 characters.")},
        {QStringLiteral("MISSING_PASSWORD"), QStringLiteral("Please enter a password.")},
        {QStringLiteral("MISSING_EMAIL"), QStringLiteral("Please enter an e-mail address.")},
        {QStringLiteral("INVALID_EMAIL"), QStringLiteral("The e-mail address is not valid.")},
        {QStringLiteral("USER_DISABLED"), QStringLiteral("This account has been disabled.")},
        {QStringLiteral("USER_NOT_FOUND"), QStringLiteral("This account no longer exists.")},
        {QStringLiteral("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("Too many attempts. Please try again later.")},
        {QStringLiteral("OPERATION_NOT_ALLOWED"),
         QStringLiteral("This way of signing in is not enabled for the cloud project.")},
        {QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("The session has expired. Please sign in again.")},
        {QStringLiteral("INVALID_REFRESH_TOKEN"), QStringLiteral("The session has expired. Please sign in again.")},
        {QStringLiteral("INVALID_ID_TOKEN"), QStringLiteral("The session has expired. Please sign in again.")},
        {QStringLiteral("INVALID_IDP_RESPONSE"), QStringLiteral("Google did not accept the sign-in.")},
        {QStringLiteral("NOT_SIGNED_IN"), QStringLiteral("Nobody is signed in.")},
        {QStringLiteral("NETWORK_ERROR"),
         QStringLiteral("The account service cannot be reached. Please check the connection.")},
        {QStringLiteral("REDIRECT_REFUSED"),
         QStringLiteral("The account service sent the request to another address; it was not sent there.")},
    };
    const auto it = messages.constFind(code);
    if (it != messages.constEnd())
        return *it;
    if (!detail.isEmpty())
        return detail;
    return QStringLiteral("The account service refused the request (%1).").arg(code);
}

} // namespace orbel
