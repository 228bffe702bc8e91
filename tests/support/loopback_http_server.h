#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace orbel::test {

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;                                // the request target as sent: encoded path and query
    QByteArray rawPath;                               // the path part of target, still encoded
    QString path;                                     // the path, decoded
    QUrlQuery query;                                  // decoded with QUrl::FullyDecoded when read through queryValues()
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;

    QByteArray header(QByteArrayView name) const;
    // Every value of a query item, decoded.
    QStringList queryValues(const QString &key) const;
    QString queryValue(const QString &key) const { return queryValues(key).value(0); }
    // The first value of a query item read the way the services read it: split on '&' and '=',
    // '+' taken for a space, then percent-decoded. A reserved character sent unencoded shows here.
    QString formQueryValue(QByteArrayView key) const;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=UTF-8";
    QList<std::pair<QByteArray, QByteArray>> headers; // more header lines

    static HttpAnswer json(const QJsonDocument &document, int status = 200);
    // A Google REST error body: {"error": {"code", "message", "status"}}.
    static HttpAnswer error(int status, const QString &statusName, const QString &message);
};

// Faults a test can ask for; each one is spent by one request, in the order asked.
enum class Fault {
    DropConnection,   // reads the request, then closes the connection without answering
    Stall,            // reads the request and never answers
    InternalError,    // 500 INTERNAL, nothing done
    Unavailable,      // 503 UNAVAILABLE, nothing done
    Unauthenticated,  // 401 UNAUTHENTICATED, nothing done; the token sent stays refused
    MalformedJson,    // does the work, then answers 200 with a body that is not JSON
    UnknownValueKind, // does the work, and the answer's documents carry kinds of values the
                      // program does not store
    Redirect,         // answers redirectStatus with "Location: redirectTo", nothing done
    TooManyRequests,  // 429 RESOURCE_EXHAUSTED (with Retry-After when retryAfter is set), nothing done
    Drip,             // does the work, sends the answer's head, then its body one byte every dripIntervalMs
    Flood,            // 200 without a length, then bytes until the client gives up
    FloodAnnounced,   // 200 announcing floodBytes, then bytes until the client gives up
};

// A small HTTP/1.1 server on 127.0.0.1 with a random port, for REST clients under test. It
// records every request, checks the "Authorization: <scheme> <token>" header and plays faults;
// subclasses answer the requests.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackHttpServer(QByteArray authScheme, const QHostAddress &address = QHostAddress::LocalHost);
    ~LoopbackHttpServer() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString origin() const; // "http://127.0.0.1:<port>"

    void failNext(Fault fault, int times = 1);

    // Settings of the faults that need them.
    int redirectStatus = 302;
    QByteArray redirectTo;
    QByteArray retryAfter; // sent with Unavailable and TooManyRequests when not empty
    int dripIntervalMs = 100;
    qint64 floodBytes = qint64(1) << 30;
    int pendingFaults() const { return int(m_faults.size()); }

    // Tokens the server refused; requests that carry them get 401.
    const QSet<QByteArray> &refusedTokens() const { return m_refused; }

    QList<RecordedRequest> requests;
    int connectionsAccepted = 0;

protected:
    virtual HttpAnswer handle(const RecordedRequest &request) = 0;
    // Whether a request needs the Authorization header (a download by token does not).
    virtual bool needsAuthorization(const RecordedRequest &) const { return true; }
    // Changes a successful answer for Fault::UnknownValueKind.
    virtual HttpAnswer withUnknownValueKinds(HttpAnswer answer) { return answer; }

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        bool stalled = false;
    };

    void onConnection();
    void onReadable(QTcpSocket *socket);
    // Takes one complete request off the buffer; false while it is incomplete.
    bool takeRequest(Connection &connection, RecordedRequest &out);
    void respond(QTcpSocket *socket, const RecordedRequest &request);
    static void write(QTcpSocket *socket, const HttpAnswer &answer);
    static QByteArray head(const HttpAnswer &answer, qint64 length);
    void drip(QTcpSocket *socket, QByteArray bytes);
    void flood(QTcpSocket *socket, bool announced);

    QTcpServer m_server;
    QByteArray m_authScheme;
    QHash<QTcpSocket *, Connection> m_connections;
    QList<Fault> m_faults;
    QSet<QByteArray> m_refused;
};

} // namespace orbel::test
