#include "backend/net/rest_client.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>

#include <chrono>
#include <cstring>

namespace orbel {

namespace {

struct LaterDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// Bytes that can be read once, front to back, and never rewound. (Not a QBuffer: the access
// manager reads a QBuffer's bytes directly and would rewind them.)
class OnceOnlyBody final : public QIODevice {
public:
    explicit OnceOnlyBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, m_bytes.size() - m_read);
        if (n <= 0)
            return m_read == m_bytes.size() ? -1 : 0;
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

bool worthRetrying(const RestResponse &response)
{
    return response.outcome == RestResponse::Outcome::Answered && response.status == 503;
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

        RestResponse response = co_await exchange(request, token);
        forceRefresh = false;
        // A refused token is renewed once; the request never ran, so even an add may go again.
        if (response.outcome == RestResponse::Outcome::Answered && response.status == 401 && !refreshed) {
            refreshed = true;
            forceRefresh = true;
            continue;
        }
        if (request.idempotent && retries < m_options.maxRetries && worthRetrying(response)) {
            const auto wait = std::chrono::milliseconds(qint64(m_options.backoffMs) << retries);
            ++retries;
            co_await QCoro::sleepFor(wait);
            continue;
        }
        co_return response;
    }
}

QCoro::Task<RestResponse> RestClient::exchange(const RestRequest &request, const QString &token)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setTransferTimeout(m_options.timeoutMs);
    networkRequest.setRawHeader("Authorization", m_authScheme + ' ' + token.toUtf8());
    networkRequest.setRawHeader("Accept", "application/json");
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PATCH")
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);

    QNetworkReply *sent = nullptr;
    if (request.idempotent) {
        sent = m_network->sendCustomRequest(networkRequest, request.method, request.body);
    } else {
        // The access manager silently sends a request again when a kept-alive connection closes
        // before the answer. A body it cannot rewind makes that fail instead, so a request that
        // must not run twice is sent once at most.
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *body = new OnceOnlyBody(request.body);
        sent = m_network->sendCustomRequest(networkRequest, request.method, body);
        body->setParent(sent);
    }
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(sent);
    if (request.onUploadProgress) {
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                         [report = request.onUploadProgress](qint64 sent, qint64 total) { report(sent, total); });
    }
    co_await reply.get();

    RestResponse response;
    const QNetworkReply::NetworkError error = reply->error();
    // Codes below 200 are transport failures (refused, dropped, timed out, proxy); above are
    // HTTP answers, whose status and body the caller reads.
    const bool transportFailed = error != QNetworkReply::NoError && int(error) < 200;
    if (error == QNetworkReply::OperationCanceledError) {
        response.outcome = RestResponse::Outcome::Timeout;
        response.detail = reply->errorString();
    } else if (transportFailed || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        response.outcome = RestResponse::Outcome::Network;
        response.detail = reply->errorString();
    } else {
        response.outcome = RestResponse::Outcome::Answered;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
    }
    co_return response;
}

} // namespace orbel
