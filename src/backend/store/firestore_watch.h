#pragma once

#include "backend/net/token_provider.h"
#include "backend/store/document_watch.h"
#include "backend/store/firestore_listen_call.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <memory>

namespace orbel {

struct ListenOptions {
    // The wait before the stream is opened again after it dropped, doubled after each drop that
    // came before any answer, up to maxBackoffMs.
    int backoffMs = 250;
    int maxBackoffMs = 30000;
    // How long the stream stays open once no watch is left: a screen that reads again lets go of
    // its watches and takes new ones right away.
    int lingerMs = 2000;
    // How often an open stream asks for the identity token again; a renewed token takes over on a
    // new stream that resumes where the old one was.
    int renewCheckMs = 5 * 60 * 1000;
};

// The watches of one Firestore store: one Listen stream for the signed-in user, open while any
// watch is, with a target for each watch. The service sends each target's documents once, then
// only what changes; the hub reports a target's changes whenever the stream says all its targets
// are at one consistent state. Each target keeps the service's resume token of the last state it
// reported, so a stream opened again after a drop (with growing pauses while it keeps failing) or
// with a renewed token carries on from there: the service then sends only what changed meanwhile,
// and no document is read again. A refused token is renewed once; a stream or target that the
// service refuses for good reaches the watches' `failed`.
class FirestoreWatchHub : public QObject {
    Q_OBJECT
public:
    // `database`: "projects/{projectId}/databases/(default)".
    FirestoreWatchHub(ListenEndpoint endpoint, QString database, TokenProvider tokens, ListenOptions options = {});
    ~FirestoreWatchHub() override;

    std::unique_ptr<DocumentWatch> watch(const QString &path);

private:
    class Watch;
    struct Target;
    friend class Watch;

    void forget(quint64 watchId);
    void connectStream(bool refreshToken);
    void openWithToken(quint64 round, bool refreshToken);
    void openCall(const QString &token);
    void closeCall();
    void checkToken();
    void verifyToken();
    void onEvents(const QList<ListenEvent> &events);
    void onEvent(const ListenEvent &event);
    void onEnded(const ListenEnd &end);
    void report();
    void listenAgain(Target &target);
    void failAll(const QString &message);
    void fail(quint64 watchId, const QString &message);
    Target *byStreamId(int streamId);
    ListenTarget listenTarget(Target &target);

    ListenEndpoint m_endpoint;
    QString m_database;
    TokenProvider m_tokens;
    ListenOptions m_options;

    std::unique_ptr<ListenChannel> m_channel;
    std::unique_ptr<ListenCall> m_call;
    QString m_callToken;
    // An open in progress (waiting for the token); a newer one or a close makes it stale.
    quint64 m_connectRound = 0;
    bool m_connecting = false;
    // The token of the open stream is being compared with the signed-in user's.
    bool m_verifying = false;
    // The token of the open stream was renewed because the service refused the one before, and no
    // answer has come since.
    bool m_refreshed = false;
    int m_backoffMs;

    QHash<quint64, Target *> m_targets; // by watch
    QHash<int, quint64> m_streamIds;    // target id on the open stream -> watch
    quint64 m_nextWatchId = 1;
    int m_nextStreamId = 1;

    QTimer m_retry;
    QTimer m_linger;
    QTimer m_renew;
};

} // namespace orbel
