#pragma once

#include "backend/auth/auth_error.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QUrl>

class QNetworkAccessManager;

namespace orbel {

// How long one request to the account service may take before it counts as a network failure.
inline constexpr int kAuthRequestTimeoutMs = 30000;
// How long one request may take as a whole, and the longest answer read: the real ones are a few
// kilobytes.
inline constexpr int kAuthRequestDeadlineMs = 60000;
inline constexpr qint64 kAuthMaxAnswerBytes = 1024 * 1024;

// POSTs `body` and returns the JSON object the service answers with. A refusal by the service
// throws AuthError with the service's code; no answer at all throws AuthError "NETWORK_ERROR";
// a redirect is not followed and throws AuthError "REDIRECT_REFUSED".
QCoro::Task<QJsonObject> postForJson(QNetworkAccessManager *network, QUrl url, QByteArray contentType, QByteArray body);

// The AuthError for an error answer of the Identity Toolkit or Secure Token API:
// {"error": {"code": 400, "message": "WEAK_PASSWORD : Password should be ...", "status": ...}}.
AuthError identityError(const QByteArray &body, int httpStatus);

} // namespace orbel
