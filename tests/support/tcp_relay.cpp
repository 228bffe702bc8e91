#include "tcp_relay.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace orbel::test {

class TcpRelay::Worker : public QObject {
public:
    Worker(quint16 targetPort, std::atomic<int> &accepted) : m_targetPort(targetPort), m_accepted(accepted) {}

    quint16 listen()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &Worker::accept);
        return m_server->listen(QHostAddress::LocalHost) ? m_server->serverPort() : 0;
    }

    void drop()
    {
        const auto pairs = std::exchange(m_pairs, {});
        for (const auto &[client, upstream] : pairs) {
            if (client)
                client->abort(), client->deleteLater();
            if (upstream)
                upstream->abort(), upstream->deleteLater();
        }
    }

private:
    void accept()
    {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            ++m_accepted;
            auto *upstream = new QTcpSocket(this);
            client->setParent(this);
            m_pairs.append(std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>(client, upstream));
            // What the client sends before the other end answers waits in the client's buffer.
            connect(upstream, &QTcpSocket::connected, client, [client, upstream] { forward(client, upstream); });
            connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
                if (upstream->state() == QAbstractSocket::ConnectedState)
                    forward(client, upstream);
            });
            connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { forward(upstream, client); });
            const auto close = [client = QPointer(client), upstream = QPointer(upstream)] {
                if (client)
                    client->disconnectFromHost();
                if (upstream)
                    upstream->disconnectFromHost();
            };
            connect(client, &QTcpSocket::disconnected, this, close);
            connect(upstream, &QTcpSocket::disconnected, this, close);
            connect(upstream, &QTcpSocket::errorOccurred, this, close);
            upstream->connectToHost(QHostAddress::LocalHost, m_targetPort);
        }
    }

    static void forward(QTcpSocket *from, QTcpSocket *to) { to->write(from->readAll()); }

    quint16 m_targetPort;
    std::atomic<int> &m_accepted;
    QTcpServer *m_server = nullptr;
    QList<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> m_pairs;
};

TcpRelay::TcpRelay(quint16 targetPort)
{
    m_worker = new Worker(targetPort, m_accepted);
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

TcpRelay::~TcpRelay()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->drop(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void TcpRelay::dropConnections()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->drop(); }, Qt::BlockingQueuedConnection);
}

} // namespace orbel::test
