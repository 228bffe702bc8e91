#pragma once

#include <QThread>

#include <atomic>

namespace orbel::test {

// A TCP relay on 127.0.0.1 in front of another loopback port, on a thread of its own, so that a
// test can cut every connection that goes through it, as a network that fails would: both ends
// are closed at once and nothing is said on either.
class TcpRelay {
public:
    explicit TcpRelay(quint16 targetPort);
    ~TcpRelay();

    quint16 port() const { return m_port; }
    // Closes every relayed connection; new connections are relayed as before.
    void dropConnections();
    int connectionsAccepted() const { return m_accepted.load(); }

private:
    class Worker;
    QThread m_thread;
    Worker *m_worker = nullptr;
    quint16 m_port = 0;
    std::atomic<int> m_accepted{0};
};

} // namespace orbel::test
