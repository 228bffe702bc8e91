#pragma once

#include "backend/net/token_provider.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace orbel {

struct RestOptions {
    int timeoutMs = 30000;                    // without any data moving for this long a request counts as failed
    int deadlineMs = 120000;                  // one attempt as a whole, however slowly its bytes keep coming
    qint64 maxAnswerBytes = 32 * 1024 * 1024; // a longer answer is refused, never buffered whole
    int maxRetries = 3;                       // extra attempts of an idempotent request the service called
                                              // unavailable (503) or too busy (429)
    int backoffMs = 300;                      // wait before the first extra attempt; doubles with every further one
    int maxRetryAfterMs = 60000;              // a service asking (Retry-After) to wait longer gets no retry
};

// How long one attempt may take as a whole: the deadline, plus time to send the body at a slow
// but steady rate, so a large upload on a slow line is not cut off while its bytes keep moving
// (a connection that stops moving still fails at the transfer timeout).
qint64 attemptDeadlineMs(int deadlineMs, qint64 bodyBytes);

struct RestRequest {
    RestRequest() = default;
    RestRequest(QByteArray method, QUrl url, QByteArray body = {})
        : method(std::move(method)), url(std::move(url)), body(std::move(body))
    {
    }

    QByteArray method = "GET";
    QUrl url;
    QByteArray body;
    QByteArray contentType = "application/json";
    // A body read from this device as it goes out, instead of `body`, so a large file is never
    // held in memory whole: from its current position to its end, which must be known (a file,
    // not a pipe). The caller keeps it open until send() has returned. Once any of it has been
    // read the request is never sent again, whatever the answer.
    QIODevice *bodyDevice = nullptr;
    // Idempotent requests may be sent again when the service answers 503; an add never is.
    bool idempotent = true;
    std::function<void(qint64 sent, qint64 total)> onUploadProgress;
    // When the request as a whole, every attempt and every wait between them, must have ended
    // (a step of a longer operation that has a deadline of its own); past it the outcome is Timeout.
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
};

struct RestResponse {
    enum class Outcome {
        Answered, // the service answered with `status` and `body`
        Timeout,  // nothing moved for the transfer timeout
        Network,  // no answer: refused, dropped or unreachable (`detail` says which)
        NoToken,  // no identity token could be had (`detail` says why)
        Refused,  // an answer that is not taken: a redirect, or one over the size limit (`detail`)
    };
    Outcome outcome = Outcome::Network;
    int status = 0;
    QByteArray body;
    QString detail;
    int retryAfterMs = -1; // the service's Retry-After, when it sent one

    bool succeeded() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
};

// Sends REST requests on behalf of the signed-in user. Each request carries
// "Authorization: <scheme> <identity token>"; a 401 answer renews the token once and sends the
// request again. Tokens never leave this class except in that header, and redirects are never
// followed, so the header cannot reach another address.
class RestClient {
public:
    // `network` may be null: the client then keeps its own access manager.
    RestClient(QNetworkAccessManager *network, TokenProvider tokens, QByteArray authScheme, RestOptions options = {});
    ~RestClient();
    RestClient(const RestClient &) = delete;
    RestClient &operator=(const RestClient &) = delete;

    const RestOptions &options() const { return m_options; }

    // Never throws for a failed transfer: the outcome says what happened.
    QCoro::Task<RestResponse> send(RestRequest request);

private:
    // `bodyRead` tells whether any of the request's body device was read.
    QCoro::Task<RestResponse> exchange(const RestRequest &request, const QString &token, bool &bodyRead);

    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    QNetworkAccessManager *m_network;
    TokenProvider m_tokens;
    QByteArray m_authScheme;
    RestOptions m_options;
};

} // namespace orbel
