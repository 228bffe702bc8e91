#include "http_test_server.h"

#include <QHostAddress>
#include <QTimer>

HttpTestServer::HttpTestServer(const QHostAddress &address)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpTestServer::onConnection);
    m_server.listen(address, 0);
}

QUrl HttpTestServer::url(const QString &path) const
{
    return QUrl(
        QStringLiteral("http://%1:%2%3").arg(m_server.serverAddress().toString()).arg(m_server.serverPort()).arg(path));
}

void HttpTestServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *buffer = new QByteArray;
        connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            requestedPaths.append(buffer->split(' ').value(1));
            requestHeads.append(buffer->left(buffer->indexOf("\r\n\r\n")));
            buffer->clear();
            answer(socket);
        });
    }
}

void HttpTestServer::answer(QTcpSocket *socket)
{
    const auto head = [](const QByteArray &status, qint64 length) {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
               + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    };
    switch (behaviour) {
    case Behaviour::Serve:
        socket->write(head("200 OK", body.size()) + body);
        socket->disconnectFromHost();
        break;
    case Behaviour::NotFound: {
        const QByteArray text = "{\"error\":\"not found\"}";
        socket->write(head("404 Not Found", text.size()) + text);
        socket->disconnectFromHost();
        break;
    }
    case Behaviour::DropMidBody:
        socket->write(head("200 OK", body.size()) + body.left(body.size() / 2));
        socket->disconnectFromHost(); // a clean close, short of the announced length
        break;
    case Behaviour::NotModified:
        socket->write("HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case Behaviour::Redirect: {
        const QByteArray page = "moved";
        socket->write("HTTP/1.1 " + QByteArray::number(redirectStatus) + " Redirect\r\nLocation: " + redirectTo
                      + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(page.size())
                      + "\r\nConnection: close\r\n\r\n" + page);
        socket->disconnectFromHost();
        break;
    }
    case Behaviour::Drip: {
        socket->write(head("200 OK", body.size()));
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, bytes = body, sent = qsizetype(0)]() mutable {
            if (sent < bytes.size())
                socket->write(bytes.mid(sent++, 1));
            else
                timer->stop();
        });
        timer->start(dripIntervalMs);
        break;
    }
    case Behaviour::Challenge: {
        const QByteArray page = "who are you?";
        socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"files\"\r\nContent-Length: "
                      + QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
        socket->disconnectFromHost();
        break;
    }
    case Behaviour::AnnounceHuge:
        socket->write(head("200 OK", hugeLength) + body.left(16));
        m_stalled.append(socket);
        break;
    case Behaviour::StallMidBody:
        socket->write(head("200 OK", body.size()) + body.left(body.size() / 2));
        m_stalled.append(socket);
        break;
    }
}
