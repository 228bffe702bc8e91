#include "backend/store/firestore_watch.h"

#include "backend/store/path_check.h"
#include "model/paths.h"

#include <QLoggingCategory>
#include <QPointer>

#include <optional>

namespace orbel {

namespace {

Q_LOGGING_CATEGORY(lcListen, "orbel.store.listen")

// A document as a target holds it before the next report: present with its fields, or gone.
struct Pending {
    std::optional<Document> document;
    QString updateTime;
};

} // namespace

class FirestoreWatchHub::Watch final : public DocumentWatch {
public:
    Watch(FirestoreWatchHub &hub, quint64 id) : m_hub(&hub), m_id(id) {}
    ~Watch() override
    {
        if (m_hub)
            m_hub->forget(m_id);
    }

    QPointer<FirestoreWatchHub> m_hub;
    quint64 m_id;
};

struct FirestoreWatchHub::Target {
    Watch *watch = nullptr;
    QString path;
    // On the open stream: its target id there (0 while it is not on one) and whether the service
    // has sent all of it (CURRENT) since it was added.
    int streamId = 0;
    bool current = false;
    // The first report has gone out.
    bool reported = false;
    // The service sends the target's whole state again (a RESET, or listening anew after the
    // documents held no longer added up): what it does not send any more is gone.
    bool resetting = false;
    // An existence filter said the documents held do not add up: listen anew after the report.
    bool mismatch = false;
    // The resume token of the last report, and the newest one given since.
    QByteArray token;
    QByteArray pendingToken;
    // What the last report left the watch holding: path -> update time.
    QHash<QString, QString> known;
    QHash<QString, Pending> pending;

    void leaveStream()
    {
        streamId = 0;
        current = false;
        pending.clear();
        pendingToken.clear();
    }
};

FirestoreWatchHub::FirestoreWatchHub(ListenEndpoint endpoint, QString database, TokenProvider tokens,
                                     ListenOptions options)
    : m_endpoint(std::move(endpoint)), m_database(std::move(database)), m_tokens(std::move(tokens)), m_options(options),
      m_backoffMs(options.backoffMs)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { connectStream(false); });
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, this, [this] {
        if (m_targets.isEmpty())
            closeCall();
    });
    m_renew.setInterval(m_options.renewCheckMs);
    connect(&m_renew, &QTimer::timeout, this, &FirestoreWatchHub::checkToken);
}

FirestoreWatchHub::~FirestoreWatchHub()
{
    for (Target *target : std::as_const(m_targets)) {
        target->watch->m_hub = nullptr;
        delete target;
    }
    m_targets.clear();
    m_call.reset();
}

std::unique_ptr<DocumentWatch> FirestoreWatchHub::watch(const QString &path)
{
    if (path.count(QLatin1Char('/')) % 2 == 0)
        checkCollectionPath(path);
    else
        checkDocumentPath(path);
    auto watch = std::make_unique<Watch>(*this, m_nextWatchId++);
    auto *target = new Target;
    target->watch = watch.get();
    target->path = path;
    const bool lingering = m_targets.isEmpty();
    m_targets.insert(watch->m_id, target);
    m_linger.stop();
    if (m_call && !lingering && !m_verifying)
        m_call->add(listenTarget(*target));
    else if (m_call && !m_verifying)
        verifyToken(); // the stream outlived its screens: is it still the signed-in user's?
    else if (!m_call && !m_connecting && !m_retry.isActive())
        connectStream(false);
    return watch;
}

// Another user may have signed in since the last watch went: the new targets go on the open
// stream only while it carries the token the user has now, else on a new stream with that one.
void FirestoreWatchHub::verifyToken()
{
    m_verifying = true;
    [](QPointer<FirestoreWatchHub> hub) -> QCoro::Task<> {
        QString token;
        std::optional<QString> failure;
        try {
            token = co_await hub->m_tokens(false);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        if (!hub)
            co_return;
        hub->m_verifying = false;
        if (!hub->m_call || hub->m_targets.isEmpty())
            co_return; // the stream ended meanwhile and is opened again with every target
        if (failure || token.isEmpty()) {
            hub->closeCall();
            hub->failAll(
                failure ? QStringLiteral("The cloud store cannot follow changes without a sign-in. %1").arg(*failure)
                        : QStringLiteral("The cloud store needs a signed-in user to follow changes."));
            co_return;
        }
        if (token != hub->m_callToken) {
            hub->closeCall();
            hub->openCall(token);
            co_return;
        }
        for (Target *target : std::as_const(hub->m_targets))
            if (!target->streamId)
                hub->m_call->add(hub->listenTarget(*target));
    }(this);
}

ListenTarget FirestoreWatchHub::listenTarget(Target &target)
{
    target.streamId = m_nextStreamId++;
    m_streamIds.insert(target.streamId, target.watch->m_id);
    ListenTarget out{target.streamId, target.path, target.token, -1};
    if (!target.token.isEmpty())
        out.expectedCount = int(target.known.size());
    return out;
}

FirestoreWatchHub::Target *FirestoreWatchHub::byStreamId(int streamId)
{
    const auto id = m_streamIds.constFind(streamId);
    return id == m_streamIds.constEnd() ? nullptr : m_targets.value(*id);
}

void FirestoreWatchHub::forget(quint64 watchId)
{
    Target *target = m_targets.take(watchId);
    if (!target)
        return;
    if (target->streamId) {
        m_streamIds.remove(target->streamId);
        if (m_call)
            m_call->remove(target->streamId);
    }
    delete target;
    if (m_targets.isEmpty()) {
        m_retry.stop();
        m_linger.start(m_options.lingerMs);
    }
}

// Asks for the token on the next turn of the event loop, so that nothing is reported to a watch
// before the caller that took it had the chance to connect to it.
void FirestoreWatchHub::connectStream(bool refreshToken)
{
    const quint64 round = ++m_connectRound;
    m_connecting = true;
    QTimer::singleShot(0, this, [this, round, refreshToken] {
        if (round == m_connectRound)
            openWithToken(round, refreshToken);
    });
}

void FirestoreWatchHub::openWithToken(quint64 round, bool refreshToken)
{
    [](QPointer<FirestoreWatchHub> hub, quint64 round, bool refreshToken) -> QCoro::Task<> {
        QString token;
        std::optional<QString> failure;
        try {
            token = co_await hub->m_tokens(refreshToken);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        if (!hub || hub->m_connectRound != round)
            co_return;
        hub->m_connecting = false;
        if (hub->m_targets.isEmpty())
            co_return;
        if (failure) {
            hub->failAll(QStringLiteral("The cloud store cannot follow changes without a sign-in. %1").arg(*failure));
            co_return;
        }
        if (token.isEmpty()) {
            hub->failAll(QStringLiteral("The cloud store needs a signed-in user to follow changes."));
            co_return;
        }
        hub->m_refreshed = refreshToken;
        hub->openCall(token);
    }(this, round, refreshToken);
}

void FirestoreWatchHub::openCall(const QString &token)
{
    if (m_endpoint.address.isEmpty()) {
        failAll(QStringLiteral("The cloud store's address has no place for a stream of changes."));
        return;
    }
    if (!m_channel)
        m_channel = std::make_unique<ListenChannel>(
            m_endpoint, m_database, ListenChannel::Backoff{m_options.backoffMs, m_options.maxBackoffMs});
    QList<ListenTarget> targets;
    for (Target *target : std::as_const(m_targets))
        targets.append(listenTarget(*target));
    m_call = m_channel->open(token, targets);
    m_callToken = token;
    // The call is the context of both connections: nothing it sent is delivered once it is gone.
    ListenCall *call = m_call.get();
    connect(call, &ListenCall::received, call, [this](const QList<ListenEvent> &events) { onEvents(events); });
    connect(call, &ListenCall::ended, call, [this](const ListenEnd &end) { onEnded(end); });
    m_renew.start();
}

// Ends the open stream, if any, and forgets what it had not yet made a report of.
void FirestoreWatchHub::closeCall()
{
    ++m_connectRound;
    m_connecting = false;
    m_renew.stop();
    m_call.reset();
    m_callToken.clear();
    m_streamIds.clear();
    for (Target *target : std::as_const(m_targets))
        target->leaveStream();
}

// A renewed identity token goes on a new stream; the old one ends once the new one is asked for.
void FirestoreWatchHub::checkToken()
{
    [](QPointer<FirestoreWatchHub> hub) -> QCoro::Task<> {
        QString token;
        try {
            token = co_await hub->m_tokens(false);
        } catch (const std::exception &e) {
            // The stream goes on with the token it has; when the service refuses that one, the
            // renewal is asked for again and its failure reaches the watches.
            if (hub)
                qCWarning(lcListen, "the identity token could not be renewed for the open stream: %s", e.what());
            co_return;
        }
        if (!hub || !hub->m_call || token.isEmpty() || token == hub->m_callToken)
            co_return;
        hub->closeCall();
        hub->openCall(token);
    }(this);
}

void FirestoreWatchHub::onEvents(const QList<ListenEvent> &events)
{
    // Any answer shows the stream and its token work.
    m_backoffMs = m_options.backoffMs;
    m_refreshed = false;
    QPointer<FirestoreWatchHub> self(this);
    for (const ListenEvent &event : events) {
        onEvent(event);
        if (!self || !m_call)
            return; // a report's receiver let go of everything
    }
}

void FirestoreWatchHub::onEvent(const ListenEvent &event)
{
    switch (event.kind) {
    case ListenEvent::Kind::DocumentChanged:
        for (int id : event.targetIds)
            if (Target *target = byStreamId(id))
                target->pending.insert(event.document.path(), {event.document, event.updateTime});
        for (int id : event.removedTargetIds)
            if (Target *target = byStreamId(id))
                target->pending.insert(event.document.path(), {std::nullopt, {}});
        return;
    case ListenEvent::Kind::DocumentGone:
        for (int id : event.removedTargetIds)
            if (Target *target = byStreamId(id))
                target->pending.insert(event.document.path(), {std::nullopt, {}});
        return;
    case ListenEvent::Kind::ExistenceFilter: {
        Target *target = byStreamId(event.targetIds.value(0));
        if (!target || target->resetting)
            return;
        // What the target will hold once the changes received so far are applied.
        qsizetype held = target->known.size();
        for (auto it = target->pending.cbegin(); it != target->pending.cend(); ++it) {
            const bool known = target->known.contains(it.key());
            held += (it->document && !known) - (!it->document && known);
        }
        if (held != event.count)
            target->mismatch = true;
        return;
    }
    case ListenEvent::Kind::TargetChange:
        break;
    }

    QList<Target *> targets;
    if (event.targetIds.isEmpty()) {
        for (Target *target : std::as_const(m_targets))
            if (target->streamId)
                targets.append(target);
    } else {
        for (int id : event.targetIds)
            if (Target *target = byStreamId(id))
                targets.append(target);
    }
    switch (event.change) {
    case ListenEvent::Change::NoChange:
        // A token given while a target is still being sent whole would skip the rest of it.
        for (Target *target : std::as_const(targets))
            if (target->current && !event.resumeToken.isEmpty())
                target->pendingToken = event.resumeToken;
        break;
    case ListenEvent::Change::Add:
        break;
    case ListenEvent::Change::Current:
        for (Target *target : std::as_const(targets)) {
            target->current = true;
            if (!event.resumeToken.isEmpty())
                target->pendingToken = event.resumeToken;
        }
        break;
    case ListenEvent::Change::Reset:
        for (Target *target : std::as_const(targets)) {
            target->current = false;
            target->resetting = true;
            target->pending.clear();
        }
        break;
    case ListenEvent::Change::Remove: {
        // Without a cause it answers this program's own removal.
        if (event.cause.isEmpty())
            return;
        // By id: a receiver of one failure may let go of the other watches.
        QList<quint64> ids;
        for (Target *target : std::as_const(targets))
            ids.append(target->watch->m_id);
        QPointer<FirestoreWatchHub> self(this);
        for (quint64 id : std::as_const(ids)) {
            fail(id, QStringLiteral("The cloud store stopped following changes: %1").arg(event.cause));
            if (!self)
                return;
        }
        return;
    }
    }
    if (event.consistent && event.targetIds.isEmpty())
        report();
}

// Every target that the service has sent whole reports what changed since its last report.
void FirestoreWatchHub::report()
{
    QPointer<FirestoreWatchHub> self(this);
    const QList<quint64> ids = m_targets.keys();
    for (quint64 id : ids) {
        Target *target = m_targets.value(id);
        if (!target || !target->streamId || !target->current)
            continue;
        const bool initial = !target->reported;
        QList<DocumentChange> changes;
        if (target->resetting) {
            for (auto it = target->known.begin(); it != target->known.end();) {
                const auto sent = target->pending.constFind(it.key());
                if (sent != target->pending.constEnd() && sent->document) {
                    ++it;
                    continue;
                }
                changes.append({DocumentChange::Kind::Removed, {paths::lastSegment(it.key()), it.key(), {}}});
                it = target->known.erase(it);
            }
        }
        for (auto it = target->pending.cbegin(); it != target->pending.cend(); ++it) {
            const auto known = target->known.constFind(it.key());
            if (!it->document) {
                if (known != target->known.constEnd()) {
                    target->known.erase(known);
                    changes.append({DocumentChange::Kind::Removed, {paths::lastSegment(it.key()), it.key(), {}}});
                }
                continue;
            }
            if (known == target->known.constEnd()) {
                target->known.insert(it.key(), it->updateTime);
                changes.append({DocumentChange::Kind::Added, *it->document});
            } else if (*known != it->updateTime) {
                target->known.insert(it.key(), it->updateTime);
                changes.append({DocumentChange::Kind::Changed, *it->document});
            }
        }
        target->pending.clear();
        target->resetting = false;
        target->reported = true;
        if (!target->pendingToken.isEmpty())
            target->token = target->pendingToken;
        const bool mismatch = std::exchange(target->mismatch, false);
        if (initial || !changes.isEmpty())
            emit target->watch->changed(changes, initial);
        if (!self)
            return;
        if (mismatch)
            if (Target *still = m_targets.value(id); still && still->streamId && m_call)
                listenAgain(*still);
    }
}

// The documents held do not add up with the service's count (some were deleted while the stream
// was away, and the service could not say which): the target is read whole again and compared.
void FirestoreWatchHub::listenAgain(Target &target)
{
    m_call->remove(target.streamId);
    m_streamIds.remove(target.streamId);
    target.leaveStream();
    target.token.clear();
    target.resetting = true;
    m_call->add(listenTarget(target));
}

void FirestoreWatchHub::onEnded(const ListenEnd &end)
{
    // The call is the context of this connection: let it go once its signal is delivered.
    if (m_call)
        m_call.release()->deleteLater();
    closeCall();
    if (m_targets.isEmpty())
        return;
    switch (end.reason) {
    case ListenEnd::Reason::Unauthenticated:
        if (m_refreshed) {
            failAll(QStringLiteral("The cloud store refused the sign-in: %1").arg(end.message));
            return;
        }
        qCInfo(lcListen, "the identity token was refused on the stream, renewing it: %s", qPrintable(end.message));
        connectStream(true);
        return;
    case ListenEnd::Reason::Refused:
        failAll(QStringLiteral("The cloud store stopped following changes: %1").arg(end.message));
        return;
    case ListenEnd::Reason::Dropped:
        qCWarning(lcListen, "the stream dropped (%s); opening it again in %d ms", qPrintable(end.message), m_backoffMs);
        m_retry.start(m_backoffMs);
        m_backoffMs = std::min(m_backoffMs * 2, m_options.maxBackoffMs);
        return;
    }
}

void FirestoreWatchHub::fail(quint64 watchId, const QString &message)
{
    Target *target = m_targets.take(watchId);
    if (!target)
        return;
    if (target->streamId) {
        m_streamIds.remove(target->streamId);
        if (m_call)
            m_call->remove(target->streamId);
    }
    Watch *watch = target->watch;
    delete target;
    // The watch no longer belongs to the hub: releasing it later asks nothing of it.
    watch->m_hub = nullptr;
    emit watch->failed(message);
    if (m_targets.isEmpty())
        m_linger.start(m_options.lingerMs);
}

void FirestoreWatchHub::failAll(const QString &message)
{
    QPointer<FirestoreWatchHub> self(this);
    const QList<quint64> ids = m_targets.keys();
    for (quint64 id : ids) {
        fail(id, message);
        if (!self)
            return;
    }
}

} // namespace orbel
