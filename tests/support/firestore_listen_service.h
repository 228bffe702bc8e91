#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>

namespace grpc {
class Server;
}

namespace orbel::test {

class FirestoreTestServer;
class ListenSession;
class TcpRelay;

// What the Listen service of a test server has seen and sent.
struct ListenLog {
    int streamsOpened = 0;
    int openStreams = 0;
    QList<QByteArray> tokens; // the bearer token of each stream opened, in order
    int targetsWhole = 0;     // targets added without a resume token
    int targetsResumed = 0;   // targets added with one
    int targetsRemoved = 0;   // targets the client removed
    qint64 documentsSent = 0; // documents sent on any stream
};

// The Firestore Listen call (gRPC, plain text on loopback) of a FirestoreTestServer, over the
// server's own documents: a target is a collection (a query on one collection id) or a list of
// documents. A target added without a resume token gets ADD, its documents, CURRENT with a token
// and a consistent read time; one added with a token gets only the documents written since (the
// deleted ones as DocumentDelete), an ExistenceFilter with the count when the client sent its
// expected count, then CURRENT. Every write through the REST API reaches each stream that follows
// it as DocumentChange or DocumentDelete, then a NO_CHANGE for all targets with a new resume
// token and read time. Connections go through a TcpRelay, so a test can cut them.
class FirestoreListenService {
public:
    explicit FirestoreListenService(FirestoreTestServer &server);
    ~FirestoreListenService();

    // "http://127.0.0.1:<port>", the address for the client's listenUrl.
    QString url() const;
    bool isListening() const;

    ListenLog log() const;
    // Cuts every stream's connection.
    void dropConnections();
    // Refuses a bearer token from now on, and ends every open stream that carries it with
    // UNAUTHENTICATED, as the service does when a token expires.
    void refuseToken(const QByteArray &token);
    // Targets on these collections are refused with PERMISSION_DENIED (a TargetChange REMOVE with
    // that cause), as the access rules refuse a collection that is not the user's.
    void denyCollection(const QString &collection);
    // Targets added from now on are served again (the rules were changed back).
    void allowCollection(const QString &collection);
    // On a resumed target, deletions made meanwhile are left out (the service forgot them): only
    // the existence filter's count tells the client something is gone.
    void forgetDeletions(bool forget);

    // While set, every new stream ends at once with UNAVAILABLE, as a service that is down.
    void failStreams(bool fail);

    // Called by the server, with its lock held, after each write.
    void written(const QString &path);

private:
    friend class ListenSession;
    class Service;

    FirestoreTestServer &m_server;
    std::unique_ptr<Service> m_service;
    std::unique_ptr<grpc::Server> m_grpc;
    std::unique_ptr<TcpRelay> m_relay;

    // Guarded by the server's lock.
    QSet<ListenSession *> m_sessions;
    QSet<QByteArray> m_refused;
    QSet<QString> m_denied;
    bool m_forgetDeletions = false;
    bool m_failStreams = false;
    ListenLog m_log;
};

} // namespace orbel::test
