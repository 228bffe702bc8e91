#include "backend/net/rest_client.h"

#include "backend/net/bounded_read.h"

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <climits>
#include <limits>

namespace orbel {

namespace {

// A body that can be read once, front to back, and never rewound: `size` bytes of a source
// device, taken from it only as the access manager asks for them. (Never the source itself: the
// access manager reads a QBuffer's bytes directly, and rewinds a file to send it again.)
class OnceOnlyBody final : public QIODevice {
public:
    OnceOnlyBody(QIODevice *source, qint64 size) : m_source(source), m_size(size) { open(QIODevice::ReadOnly); }
    // Over bytes of its own.
    explicit OnceOnlyBody(QByteArray bytes) : m_own(new QBuffer(this)), m_source(m_own), m_size(bytes.size())
    {
        m_own->setData(std::move(bytes));
        m_own->open(QIODevice::ReadOnly);
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return m_size - m_read + QIODevice::bytesAvailable(); }
    qint64 bytesRead() const { return m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 wanted = qMin(maxSize, m_size - m_read);
        if (wanted <= 0)
            return m_read == m_size ? -1 : 0;
        const qint64 n = m_source ? m_source->read(data, wanted) : -1;
        // A source that ends early (a file cut short while it is sent) fails the request rather
        // than leaving it waiting for bytes that never come.
        if (n <= 0)
            return -1;
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QBuffer *m_own = nullptr;
    QPointer<QIODevice> m_source;
    qint64 m_size = 0;
    qint64 m_read = 0;
};

bool worthRetrying(const RestResponse &response)
{
    return response.outcome == RestResponse::Outcome::Answered && (response.status == 503 || response.status == 429);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Retry-After is either a number of seconds or an HTTP date; -1 when absent or unreadable.
int retryAfterMs(const QNetworkReply &reply)
{
    const QByteArray value = reply.rawHeader("Retry-After").trimmed();
    if (value.isEmpty())
        return -1;
    bool isNumber = false;
    const qint64 seconds = value.toLongLong(&isNumber);
    if (isNumber)
        return seconds < 0 ? -1 : int(qMin<qint64>(seconds * 1000, std::numeric_limits<int>::max()));
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
    if (!when.isValid())
        return -1;
    return int(
        qBound(qint64(0), QDateTime::currentDateTimeUtc().msecsTo(when), qint64(std::numeric_limits<int>::max())));
}

RestResponse pastDeadline()
{
    RestResponse response;
    response.outcome = RestResponse::Outcome::Timeout;
    response.detail = QStringLiteral("The request's time ran out before it could be sent.");
    return response;
}

} // namespace

RestClient::RestClient(QNetworkAccessManager *network, TokenProvider tokens, QByteArray authScheme, RestOptions options)
    : m_ownNetwork(network ? nullptr : std::make_unique<QNetworkAccessManager>()),
      m_network(network ? network : m_ownNetwork.get()), m_tokens(std::move(tokens)),
      m_authScheme(std::move(authScheme)), m_options(options)
{
}

RestClient::~RestClient() = default;

QCoro::Task<RestResponse> RestClient::send(RestRequest request)
{
    bool refreshed = false;
    bool forceRefresh = false;
    int retries = 0;
    for (;;) {
        QString token;
        try {
            token = co_await m_tokens(forceRefresh);
        } catch (const std::exception &e) {
            RestResponse none;
            none.outcome = RestResponse::Outcome::NoToken;
            none.detail = QString::fromUtf8(e.what());
            co_return none;
        }
        if (token.isEmpty()) {
            RestResponse none;
            none.outcome = RestResponse::Outcome::NoToken;
            none.detail = QStringLiteral("No user is signed in.");
            co_return none;
        }

        if (request.deadline.hasExpired())
            co_return pastDeadline();

        bool bodyRead = false;
        RestResponse response = co_await exchange(request, token, bodyRead);
        forceRefresh = false;
        // A body streamed from a device cannot be sent again once any of it went out.
        if (bodyRead)
            co_return response;
        // A refused token is renewed once; the request never ran, so even an add may go again.
        if (response.outcome == RestResponse::Outcome::Answered && response.status == 401 && !refreshed) {
            refreshed = true;
            forceRefresh = true;
            continue;
        }
        if (request.idempotent && retries < m_options.maxRetries && worthRetrying(response)
            && response.retryAfterMs <= m_options.maxRetryAfterMs) {
            // The service's own Retry-After, when longer than our back-off, is the wait.
            const qint64 backoff = qint64(m_options.backoffMs) << retries;
            const auto wait = std::chrono::milliseconds(qMax<qint64>(backoff, response.retryAfterMs));
            // A wait that outlasts the request's deadline would only end in a timeout.
            if (!request.deadline.isForever() && wait.count() >= request.deadline.remainingTime())
                co_return response;
            ++retries;
            co_await QCoro::sleepFor(wait);
            continue;
        }
        co_return response;
    }
}

qint64 attemptDeadlineMs(int deadlineMs, qint64 bodyBytes)
{
    constexpr qint64 slowestSteadyBytesPerSecond = 16 * 1024;
    return deadlineMs + std::max<qint64>(0, bodyBytes) * 1000 / slowestSteadyBytesPerSecond;
}

QCoro::Task<RestResponse> RestClient::exchange(const RestRequest &request, const QString &token, bool &bodyRead)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setTransferTimeout(m_options.timeoutMs);
    // A redirect would carry the Authorization header (and a body) to wherever it points.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setRawHeader("Authorization", m_authScheme + ' ' + token.toUtf8());
    networkRequest.setRawHeader("Accept", "application/json");
    if (!request.body.isEmpty() || request.bodyDevice || request.method == "POST" || request.method == "PATCH")
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);

    QNetworkReply *sent = nullptr;
    OnceOnlyBody *body = nullptr;
    qint64 bodyBytes = request.body.size();
    if (request.bodyDevice || !request.idempotent) {
        // The access manager silently sends a request again when a kept-alive connection closes
        // before the answer. A body it cannot rewind makes that fail instead, so a request that
        // must not run twice, or whose body is read as it goes, is sent once at most. Unbuffered,
        // a device is read only as fast as the connection takes its bytes.
        body = request.bodyDevice
                   ? new OnceOnlyBody(request.bodyDevice, request.bodyDevice->size() - request.bodyDevice->pos())
                   : new OnceOnlyBody(request.body);
        bodyBytes = body->bytesAvailable();
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, bodyBytes);
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        sent = m_network->sendCustomRequest(networkRequest, request.method, body);
        body->setParent(sent);
    } else {
        sent = m_network->sendCustomRequest(networkRequest, request.method, request.body);
    }
    OwnedReply reply(sent);
    QNetworkReply *r = reply.get();
    if (request.onUploadProgress) {
        QObject::connect(r, &QNetworkReply::uploadProgress, r,
                         [report = request.onUploadProgress](qint64 sent, qint64 total) { report(sent, total); });
    }

    qint64 deadlineMs = attemptDeadlineMs(m_options.deadlineMs, bodyBytes);
    if (!request.deadline.isForever())
        deadlineMs = qMax<qint64>(0, qMin(deadlineMs, request.deadline.remainingTime()));
    BoundedRead answer = co_await readBounded(r, m_options.maxAnswerBytes, int(std::min<qint64>(deadlineMs, INT_MAX)));
    bodyRead = request.bodyDevice && body->bytesRead() > 0;
    const qint64 maxBytes = m_options.maxAnswerBytes;

    RestResponse response;
    const QNetworkReply::NetworkError error = r->error();
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Codes below 200 are transport failures (refused, dropped, timed out, proxy); above are
    // HTTP answers, whose status and body the caller reads.
    const bool transportFailed = error != QNetworkReply::NoError && int(error) < 200;
    if (answer.pastDeadline) {
        response.outcome = RestResponse::Outcome::Timeout;
        response.detail = QStringLiteral("The answer did not arrive whole within %1 s.").arg(deadlineMs / 1000.0);
    } else if (answer.tooLarge) {
        response.outcome = RestResponse::Outcome::Refused;
        response.detail = QStringLiteral("The answer is larger than %1 MiB.").arg(double(maxBytes) / (1024 * 1024));
    } else if (error == QNetworkReply::OperationCanceledError) {
        response.outcome = RestResponse::Outcome::Timeout;
        response.detail = r->errorString();
    } else if (transportFailed || !status.isValid()) {
        response.outcome = RestResponse::Outcome::Network;
        response.detail = r->errorString();
    } else if (isRedirect(status.toInt())) {
        const QString host = request.url.resolved(r->header(QNetworkRequest::LocationHeader).toUrl()).host();
        response.outcome = RestResponse::Outcome::Refused;
        response.status = status.toInt();
        response.detail =
            QStringLiteral("The service redirected the request (HTTP %1) to %2; redirects are not followed.")
                .arg(response.status)
                .arg(host.isEmpty() ? QStringLiteral("another address") : host);
    } else {
        response.outcome = RestResponse::Outcome::Answered;
        response.status = status.toInt();
        response.body = std::move(answer.body);
        response.retryAfterMs = retryAfterMs(*r);
    }
    co_return response;
}

} // namespace orbel
