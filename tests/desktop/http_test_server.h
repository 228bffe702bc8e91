#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A loopback HTTP server that answers every GET with one scripted behaviour.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour {
        Serve,        // 200 with the body and its Content-Length
        NotFound,     // 404 with a short body
        DropMidBody,  // announces the whole body, sends half of it, then drops the connection
        StallMidBody, // announces the whole body, sends half of it, then goes silent
        NotModified,  // 304: a success to the network layer, but no file
    };

    HttpTestServer();
    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString &path) const;

    Behaviour behaviour = Behaviour::Serve;
    QByteArray body;
    QList<QByteArray> requestedPaths;

private:
    void onConnection();
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_stalled;
};
