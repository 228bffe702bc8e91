#include "loopback_http_server.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace orbel::test {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    const QByteArray lower = name.toByteArray().toLower();
    for (const auto &[key, value] : headers)
        if (key == lower)
            return value;
    return {};
}

QStringList RecordedRequest::queryValues(const QString &key) const
{
    return query.allQueryItemValues(key, QUrl::FullyDecoded);
}

QString RecordedRequest::formQueryValue(QByteArrayView key) const
{
    const qsizetype question = target.indexOf('?');
    if (question < 0)
        return {};
    for (const QByteArray &item : target.mid(question + 1).split('&')) {
        const qsizetype equals = item.indexOf('=');
        if (item.left(equals < 0 ? item.size() : equals) != key)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
        value.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return {};
}

HttpAnswer HttpAnswer::json(const QJsonDocument &document, int status)
{
    return {status, document.toJson(QJsonDocument::Compact)};
}

HttpAnswer HttpAnswer::error(int status, const QString &statusName, const QString &message)
{
    QJsonObject error{{QStringLiteral("code"), status}, {QStringLiteral("message"), message}};
    if (!statusName.isEmpty())
        error.insert(QStringLiteral("status"), statusName);
    return json(QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}), status);
}

LoopbackHttpServer::LoopbackHttpServer(QByteArray authScheme, const QHostAddress &address)
    : m_authScheme(std::move(authScheme))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
    m_server.listen(address, 0);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    const auto connections = std::exchange(m_connections, {});
    for (const auto &connection : connections) {
        if (connection.socket) {
            connection.socket->disconnect(this);
            connection.socket->abort();
        }
    }
}

QString LoopbackHttpServer::origin() const
{
    return QStringLiteral("http://%1:%2").arg(m_server.serverAddress().toString()).arg(port());
}

void LoopbackHttpServer::failNext(Fault fault, int times)
{
    for (int i = 0; i < times; ++i)
        m_faults.append(fault);
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++connectionsAccepted;
        m_connections.insert(socket, Connection{socket, {}, false});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadable(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer += socket->readAll();
    RecordedRequest request;
    while (!it->stalled && takeRequest(*it, request)) {
        requests.append(request);
        if (!m_faults.isEmpty() && m_faults.first() == Fault::Stall) {
            m_faults.removeFirst();
            it->stalled = true; // the client's timeout has to end this one
            return;
        }
        if (!m_faults.isEmpty() && m_faults.first() == Fault::DropConnection) {
            m_faults.removeFirst();
            m_connections.erase(it);
            socket->abort();
            socket->deleteLater();
            return;
        }
        respond(socket, request);
        it = m_connections.find(socket);
        if (it == m_connections.end())
            return;
    }
}

bool LoopbackHttpServer::takeRequest(Connection &connection, RecordedRequest &out)
{
    const qsizetype headEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QList<QByteArray> lines = connection.buffer.left(headEnd).split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name == "content-length")
            length = value.toLongLong();
    }
    if (connection.buffer.size() < headEnd + 4 + length)
        return false;
    request.body = connection.buffer.mid(headEnd + 4, length);
    connection.buffer.remove(0, headEnd + 4 + length);

    const qsizetype question = request.target.indexOf('?');
    request.rawPath = question < 0 ? request.target : request.target.left(question);
    request.path = QUrl::fromPercentEncoding(request.rawPath);
    if (question >= 0)
        request.query.setQuery(QString::fromLatin1(request.target.mid(question + 1)));
    out = std::move(request);
    return true;
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const RecordedRequest &request)
{
    const Fault *fault = m_faults.isEmpty() ? nullptr : &m_faults.first();
    const QByteArray authorization = request.header("authorization");
    const QByteArray prefix = m_authScheme + ' ';
    const QByteArray token = authorization.startsWith(prefix) ? authorization.mid(prefix.size()) : QByteArray();

    if (fault && *fault == Fault::Unauthenticated) {
        m_faults.removeFirst();
        m_refused.insert(token);
        write(socket, HttpAnswer::error(401, QStringLiteral("UNAUTHENTICATED"),
                                        QStringLiteral("Request had invalid authentication credentials.")));
        return;
    }
    if (needsAuthorization(request)) {
        if (token.isEmpty()) {
            write(socket, HttpAnswer::error(403, QStringLiteral("PERMISSION_DENIED"),
                                            QStringLiteral("Missing or insufficient permissions.")));
            return;
        }
        if (m_refused.contains(token)) {
            write(socket, HttpAnswer::error(401, QStringLiteral("UNAUTHENTICATED"),
                                            QStringLiteral("Request had invalid authentication credentials.")));
            return;
        }
    }
    if (fault && *fault == Fault::InternalError) {
        m_faults.removeFirst();
        write(socket,
              HttpAnswer::error(500, QStringLiteral("INTERNAL"), QStringLiteral("Internal error encountered.")));
        return;
    }
    if (fault && (*fault == Fault::Unavailable || *fault == Fault::TooManyRequests)) {
        const bool busy = *fault == Fault::TooManyRequests;
        m_faults.removeFirst();
        HttpAnswer answer =
            busy ? HttpAnswer::error(429, QStringLiteral("RESOURCE_EXHAUSTED"), QStringLiteral("Quota exceeded."))
                 : HttpAnswer::error(503, QStringLiteral("UNAVAILABLE"),
                                     QStringLiteral("The service is currently unavailable."));
        if (!retryAfter.isEmpty())
            answer.headers.append({"Retry-After", retryAfter});
        write(socket, answer);
        return;
    }
    if (fault && *fault == Fault::Redirect) {
        m_faults.removeFirst();
        HttpAnswer answer{redirectStatus, QByteArrayLiteral("moved"), "text/plain"};
        answer.headers.append({"Location", redirectTo});
        write(socket, answer);
        return;
    }
    if (fault && (*fault == Fault::Flood || *fault == Fault::FloodAnnounced)) {
        const bool announced = *fault == Fault::FloodAnnounced;
        m_faults.removeFirst();
        flood(socket, announced);
        return;
    }

    HttpAnswer answer = handle(request);
    if (fault && *fault == Fault::Drip) {
        m_faults.removeFirst();
        socket->write(head(answer, answer.body.size()));
        drip(socket, answer.body);
        return;
    }
    if (fault && *fault == Fault::MalformedJson) {
        m_faults.removeFirst();
        answer = {200, QByteArrayLiteral("{\"name\": \"projects/unfinished"), answer.contentType};
    } else if (fault && *fault == Fault::UnknownValueKind) {
        m_faults.removeFirst();
        if (answer.status == 200)
            answer = withUnknownValueKinds(std::move(answer));
    }
    write(socket, answer);
}

QByteArray LoopbackHttpServer::head(const HttpAnswer &answer, qint64 length)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    for (const auto &[name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    if (length >= 0)
        head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: keep-alive\r\n\r\n";
    else
        head += "Connection: close\r\n\r\n";
    return head;
}

void LoopbackHttpServer::write(QTcpSocket *socket, const HttpAnswer &answer)
{
    socket->write(head(answer, answer.body.size()) + answer.body);
}

void LoopbackHttpServer::drip(QTcpSocket *socket, QByteArray bytes)
{
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent = qsizetype(0)]() mutable {
        if (sent >= bytes.size()) {
            timer->stop();
            return;
        }
        socket->write(bytes.mid(sent++, 1));
    });
    timer->start(dripIntervalMs);
}

void LoopbackHttpServer::flood(QTcpSocket *socket, bool announced)
{
    const QByteArray chunk(64 * 1024, 'x');
    socket->write(head(HttpAnswer{200, {}, "application/json"}, announced ? floodBytes : -1) + "{\"flood\":\"");
    // More bytes each time the last ones left, until the client closes or floodBytes went out.
    auto sent = std::make_shared<qint64>(0);
    const auto more = [socket, chunk, sent, limit = floodBytes] {
        if (*sent < limit && socket->bytesToWrite() < 4 * chunk.size()) {
            socket->write(chunk);
            *sent += chunk.size();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

} // namespace orbel::test
