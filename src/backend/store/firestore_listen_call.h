#pragma once

#include "model/document.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace orbel {

// Where the Listen stream of Cloud Firestore connects: the public service over TLS, or an emulator
// or test server in plain text.
struct ListenEndpoint {
    QString address; // "host:port"
    bool plainText = false;

    friend bool operator==(const ListenEndpoint &, const ListenEndpoint &) = default;
};

// One target of a Listen stream: a collection (its own documents) or one document.
struct ListenTarget {
    int id = 0;
    QString path;           // the store path, "users/u1/projects" or "users/u1"
    QByteArray resumeToken; // empty: everything from the start
    int expectedCount = -1; // with a resume token: the documents the client holds then
};

// One answer of the stream, decoded off the window's thread.
struct ListenEvent {
    enum class Kind { TargetChange, DocumentChanged, DocumentGone, ExistenceFilter };
    // The kinds of TargetChange, in the protocol's order.
    enum class Change { NoChange, Add, Remove, Current, Reset };

    Kind kind = Kind::TargetChange;
    Change change = Change::NoChange;
    // TargetChange: the targets it concerns, all when empty. DocumentChanged: the targets the
    // document matches. ExistenceFilter: the one target.
    QList<int> targetIds;
    // DocumentChanged, DocumentGone: the targets the document no longer belongs to.
    QList<int> removedTargetIds;
    QByteArray resumeToken;
    // TargetChange: it carries a read time, so its targets (all, when none is named) are at one
    // consistent state.
    bool consistent = false;
    // TargetChange REMOVE: why the service dropped the target, when it did so by itself.
    QString cause;
    // DocumentChanged: the document as stored now; DocumentGone: its id and path only.
    Document document;
    // DocumentChanged: when the document was last written, as the service gives it.
    QString updateTime;
    // ExistenceFilter: how many documents the target holds.
    int count = 0;
};

// How a stream ended when this program did not end it.
struct ListenEnd {
    enum class Reason {
        Dropped,         // the connection or the service failed: open it again
        Unauthenticated, // the identity token was refused
        Refused,         // the service will not serve the stream (rights, a bad request, ...)
    };
    Reason reason = Reason::Dropped;
    QString message;
};

class ListenCall;
class ListenReactor;

// A gRPC channel to the Firestore service, from which Listen calls are opened.
class ListenChannel {
public:
    struct Backoff {
        int initialMs = 250;
        int maxMs = 30000;
    };
    // `database`: "projects/{projectId}/databases/(default)". `backoff` paces the channel's own
    // attempts to connect again after a failed one.
    ListenChannel(const ListenEndpoint &endpoint, QString database, Backoff backoff);
    ~ListenChannel();

    // Opens a stream that sends the identity token as a bearer token and adds the targets.
    std::unique_ptr<ListenCall> open(const QString &token, const QList<ListenTarget> &targets);

private:
    friend class ListenReactor;
    struct Private;
    std::shared_ptr<Private> d;
};

// One open Listen call. Its gRPC work runs on the library's threads; what it receives is decoded
// there and handed to the thread that opened it, whose event loop emits the signals below. The
// stream may answer before `open` has returned, so none is emitted before that loop runs again:
// a receiver that connects right after opening misses nothing. Destroying the call cancels it and
// waits for the library to let go of it: no signal comes after.
class ListenCall : public QObject {
    Q_OBJECT
public:
    ~ListenCall() override;

    void add(const ListenTarget &target);
    void remove(int targetId);

signals:
    void received(const QList<orbel::ListenEvent> &events);
    // Not sent when the call is destroyed first.
    void ended(const orbel::ListenEnd &end);

private:
    friend class ListenChannel;
    friend class ListenReactor;
    struct Shared;
    explicit ListenCall(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_shared;
};

} // namespace orbel

Q_DECLARE_METATYPE(orbel::ListenEvent)
Q_DECLARE_METATYPE(orbel::ListenEnd)
