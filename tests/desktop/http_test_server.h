#pragma once

#include <QByteArray>
#include <QHostAddress>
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
        Redirect,     // redirectStatus with "Location: redirectTo" and a short page of its own
        Drip,         // announces the whole body, then sends it one byte every dripIntervalMs
        AnnounceHuge, // 200 announcing hugeLength bytes, sends a few, then goes silent
        Challenge,    // 401 asking for Basic credentials
    };

    explicit HttpTestServer(const QHostAddress &address = QHostAddress::LocalHost);
    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString &path) const;

    Behaviour behaviour = Behaviour::Serve;
    QByteArray body;
    int redirectStatus = 302;
    QByteArray redirectTo;
    int dripIntervalMs = 100;
    qint64 hugeLength = qint64(1) << 50;
    QList<QByteArray> requestedPaths;
    QList<QByteArray> requestHeads; // each request's head as sent, for its header lines

private:
    void onConnection();
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_stalled;
};
