#include "backend/auth/identity_request.h"

#include "backend/auth/auth_messages.h"
#include "backend/net/bounded_read.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <memory>

namespace orbel {

namespace {

bool isServiceCode(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return pattern.match(text).hasMatch();
}

} // namespace

AuthError identityError(const QByteArray &body, int httpStatus)
{
    const QJsonObject error = QJsonDocument::fromJson(body).object().value(QLatin1String("error")).toObject();
    const QString message = error.value(QLatin1String("message")).toString();
    // The message is either a bare code or "CODE : explanation".
    const qsizetype colon = message.indexOf(QLatin1String(" : "));
    const QString head = (colon >= 0 ? message.left(colon) : message).trimmed();
    const QString detail = colon >= 0 ? message.mid(colon + 3).trimmed() : QString();
    if (isServiceCode(head))
        return AuthError(head, authErrorMessage(head, detail));
    QString status = error.value(QLatin1String("status")).toString();
    if (!isServiceCode(status))
        status = QStringLiteral("HTTP_%1").arg(httpStatus);
    return AuthError(status, authErrorMessage(status, message));
}

QCoro::Task<QJsonObject> postForJson(QNetworkAccessManager *network, QUrl url, QByteArray contentType, QByteArray body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setTransferTimeout(kAuthRequestTimeoutMs);
    // Followed, a redirect would carry the password or the tokens in the body to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    OwnedReply reply(network->post(request, body));
    const BoundedRead read = co_await readBounded(reply.get(), kAuthMaxAnswerBytes, kAuthRequestDeadlineMs);
    if (read.tooLarge)
        throw AuthError(QStringLiteral("BAD_RESPONSE"),
                        QStringLiteral("The account service sent an answer far too large to read."));

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray &answer = read.body;
    if (read.pastDeadline || !statusAttribute.isValid())
        throw AuthError(QStringLiteral("NETWORK_ERROR"), authErrorMessage(QStringLiteral("NETWORK_ERROR")));
    const int status = statusAttribute.toInt();
    if (status >= 300 && status < 400)
        throw AuthError(QStringLiteral("REDIRECT_REFUSED"), authErrorMessage(QStringLiteral("REDIRECT_REFUSED")));
    if (status < 200 || status >= 300)
        throw identityError(answer, status);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw AuthError(QStringLiteral("BAD_RESPONSE"),
                        QStringLiteral("The account service sent an answer that cannot be read."));
    co_return document.object();
}

} // namespace orbel
