#include "backend/auth/loopback_reply_handler.h"

#include "backend/auth/auth_messages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace orbel {

namespace {

// A browser's request head is far smaller; anything larger is not a browser.
constexpr qsizetype kMaxRequestHead = 16 * 1024;

const QString kSignedInText = QStringLiteral("You are signed in. You can close this window and return to Orbel.");
const QString kDeclinedText = QStringLiteral("The sign-in was cancelled. You can close this window.");
const QString kRefusedText =
    QStringLiteral("This sign-in answer was not accepted. Please return to Orbel and try again.");

} // namespace

LoopbackReplyHandler::LoopbackReplyHandler(QObject *parent) : QOAuthOobReplyHandler(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackReplyHandler::onNewConnection);
    if (m_server.listen(QHostAddress::LocalHost, 0))
        m_port = m_server.serverPort();
}

LoopbackReplyHandler::~LoopbackReplyHandler()
{
    close();
}

QString LoopbackReplyHandler::callback() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void LoopbackReplyHandler::close()
{
    m_server.close();
}

void LoopbackReplyHandler::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackReplyHandler::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxRequestHead) {
            m_buffers.remove(socket);
            reply(socket, 431, "Request Header Fields Too Large", kRefusedText);
        }
        return;
    }
    const QByteArray head = buffer.left(end);
    m_buffers.remove(socket);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    answerRequest(socket, head);
}

void LoopbackReplyHandler::answerRequest(QTcpSocket *socket, const QByteArray &head)
{
    // Request line: "GET /?state=...&code=... HTTP/1.1"
    const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/")) {
        reply(socket, 400, "Bad Request", kRefusedText);
        return;
    }
    if (parts[0] != "GET") {
        reply(socket, 405, "Method Not Allowed", kRefusedText);
        return;
    }
    const QUrl target(QString::fromLatin1(parts[1]));
    if (target.path() != QLatin1String("/")) {
        reply(socket, 404, "Not Found", kRefusedText); // e.g. the browser asking for a favicon
        return;
    }

    const QUrlQuery query(target);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (!isListening() || m_expectedState.isEmpty() || state != m_expectedState) {
        // Not the answer to our request (another page, a stale tab): refused, and we keep waiting.
        reply(socket, 400, "Bad Request", kRefusedText);
        return;
    }
    if (!error.isEmpty()) {
        reply(socket, 200, "OK", kDeclinedText);
        close();
        Q_EMIT consentDeclined(error);
        return;
    }
    if (code.isEmpty()) {
        reply(socket, 400, "Bad Request", kRefusedText);
        return;
    }
    reply(socket, 200, "OK", kSignedInText);
    close();
    Q_EMIT callbackReceived(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("state"), state}});
}

void LoopbackReplyHandler::reply(QTcpSocket *socket, int status, const QByteArray &reason, const QString &text)
{
    const QByteArray page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Orbel</title>"
                                           "</head><body><p>%1</p></body></html>")
                                .arg(text.toHtmlEscaped())
                                .toUtf8();
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    answer += "Content-Type: text/html; charset=utf-8\r\n";
    answer += "Content-Length: " + QByteArray::number(page.size()) + "\r\n";
    answer += "Cache-Control: no-store\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += page;
    socket->write(answer);
    socket->disconnectFromHost();
}

void LoopbackReplyHandler::networkReplyFinished(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() == QNetworkReply::NoError) {
        QOAuthOobReplyHandler::networkReplyFinished(reply);
        return;
    }
    if (!status.isValid()) {
        Q_EMIT tokenRequestFailed(QStringLiteral("NETWORK_ERROR"), authErrorMessage(QStringLiteral("NETWORK_ERROR")));
        return;
    }
    // OAuth error answer: {"error": "invalid_grant", "error_description": "..."}
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    QString code = body.value(QLatin1String("error")).toString();
    const QString description = body.value(QLatin1String("error_description")).toString();
    if (code.isEmpty())
        code = QStringLiteral("HTTP_%1").arg(status.toInt());
    QString message = QStringLiteral("Google refused the sign-in (%1).").arg(code);
    if (!description.isEmpty())
        message += QLatin1Char(' ') + description;
    Q_EMIT tokenRequestFailed(code.toUpper(), message);
}

} // namespace orbel
