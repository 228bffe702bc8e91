#include "backend/store/local_watch.h"

#include "backend/store/database_worker.h"
#include "backend/store/local_reads.h"
#include "backend/store/path_check.h"

#include <QPointer>

#include <optional>

namespace orbel {

namespace {

// What one watch follows: a whole collection, or one document of it.
struct WatchKey {
    QString collection;
    std::optional<QString> id;

    bool covers(const QString &changedCollection, const QString &changedId) const
    {
        return changedCollection == collection && (!id || *id == changedId);
    }
};

WatchKey keyOf(const QString &path)
{
    if (path.count(QLatin1Char('/')) % 2 == 0) {
        checkCollectionPath(path);
        return {path, std::nullopt};
    }
    checkDocumentPath(path);
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash), path.mid(slash + 1)};
}

qint64 newestChange(WorkspaceDatabase &db)
{
    SqlStatement s(db, "SELECT coalesce(max(seq), 0) FROM changes");
    return s.step() ? s.int64(0) : 0;
}

qint64 oldestChange(WorkspaceDatabase &db)
{
    SqlStatement s(db, "SELECT coalesce(min(seq), 0) FROM changes");
    return s.step() ? s.int64(0) : 0;
}

// A read that must see one state of the workspace from start to end.
template<typename Work>
auto inOneSnapshot(WorkspaceDatabase &db, Work work)
{
    db.exec("BEGIN");
    try {
        auto out = work();
        db.exec("COMMIT");
        return out;
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
}

// Where a read to follow ended: the log row it is as of and the documents it gave.
struct LocalReadMark final : ReadMark {
    const LocalWatchHub *hub = nullptr;
    QString collection;
    qint64 seen = 0;
    QSet<QString> known;
};

// The documents a watch holds: every document of its collection, or its one document if present.
QList<Document> readTarget(WorkspaceDatabase &db, const WatchKey &key)
{
    if (!key.id)
        return readCollection(db, key.collection);
    if (auto document = findDocument(db, key.collection, *key.id))
        return {std::move(*document)};
    return {};
}

} // namespace

class LocalWatchHub::Watch final : public DocumentWatch {
public:
    Watch(LocalWatchHub &hub, quint64 id, WatchKey key) : m_hub(&hub), m_id(id), m_key(std::move(key)) {}
    ~Watch() override
    {
        if (m_hub)
            m_hub->forget(m_id);
    }

    QPointer<LocalWatchHub> m_hub;
    quint64 m_id;
    WatchKey m_key;
    // The log row up to which this watch has reported; -1 until its first report.
    qint64 m_seen = -1;
    QSet<QString> m_known;

    void report(const QList<Document> &present, const QStringList &gone, bool initial)
    {
        QList<DocumentChange> changes;
        changes.reserve(present.size() + gone.size());
        for (const Document &d : present) {
            const bool known = m_known.contains(d.id());
            if (!known)
                m_known.insert(d.id());
            changes.append({known ? DocumentChange::Kind::Changed : DocumentChange::Kind::Added, d});
        }
        for (const QString &id : gone) {
            if (!m_known.remove(id))
                continue;
            changes.append({DocumentChange::Kind::Removed, {id, m_key.collection + QLatin1Char('/') + id, {}}});
        }
        if (initial || !changes.isEmpty())
            emit changed(changes, initial);
    }
};

struct LocalWatchHub::Target {
    quint64 id;
    WatchKey key;
    qint64 seen;
};

LocalWatchHub::LocalWatchHub(DatabaseWorker &worker) : m_worker(worker)
{
    m_timer.setInterval(PollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &LocalWatchHub::poll);
}

LocalWatchHub::~LocalWatchHub()
{
    for (Watch *w : std::as_const(m_watches))
        w->m_hub = nullptr;
}

std::unique_ptr<DocumentWatch> LocalWatchHub::watch(const QString &path)
{
    auto watch = std::make_unique<Watch>(*this, m_nextId++, keyOf(path));
    m_watches.insert(watch->m_id, watch.get());
    start(watch->m_id);
    if (!m_timer.isActive())
        m_timer.start();
    return watch;
}

CollectionRead LocalWatchHub::readToFollow(WorkspaceDatabase &db, const Query &query, const LocalWatchHub *hub)
{
    return inOneSnapshot(db, [&] {
        auto mark = std::make_shared<LocalReadMark>();
        mark->hub = hub;
        mark->collection = query.collection;
        mark->seen = newestChange(db);
        CollectionRead read{readQuery(db, query), nullptr};
        mark->known.reserve(read.documents.size());
        for (const Document &d : std::as_const(read.documents))
            mark->known.insert(d.id());
        read.mark = std::move(mark);
        return read;
    });
}

std::unique_ptr<DocumentWatch> LocalWatchHub::watchAfter(const QString &collection, const CollectionRead &read)
{
    const auto *mark = dynamic_cast<const LocalReadMark *>(read.mark.get());
    if (!mark || mark->hub != this || mark->collection != collection)
        return watch(collection);
    auto watch = std::make_unique<Watch>(*this, m_nextId++, keyOf(collection));
    watch->m_seen = mark->seen;
    watch->m_known = mark->known;
    m_watches.insert(watch->m_id, watch.get());
    if (!m_timer.isActive())
        m_timer.start();
    // What was written since the read shows as soon as a first report would have shown it; the
    // look comes after the caller has connected to the watch.
    QMetaObject::invokeMethod(this, &LocalWatchHub::poll, Qt::QueuedConnection);
    return watch;
}

void LocalWatchHub::forget(quint64 id)
{
    m_watches.remove(id);
    if (m_watches.isEmpty())
        m_timer.stop();
}

void LocalWatchHub::poke()
{
    if (!m_watches.isEmpty())
        poll();
}

// The first report: the target as it is, and the log row it is as of, read in one snapshot.
void LocalWatchHub::start(quint64 id)
{
    [](QPointer<LocalWatchHub> hub, quint64 id, WatchKey key) -> QCoro::Task<> {
        struct Start {
            qint64 seen;
            QList<Document> documents;
        };
        auto work = hub->m_worker.run([key](WorkspaceDatabase &db) {
            return inOneSnapshot(db, [&] { return Start{newestChange(db), readTarget(db, key)}; });
        });
        std::optional<Start> start;
        QString failure;
        try {
            start = co_await work;
        } catch (const StoreError &e) {
            failure = e.message();
        }
        if (!hub)
            co_return;
        Watch *watch = hub->m_watches.value(id);
        if (!watch)
            co_return;
        if (!start) {
            emit watch->failed(failure);
            co_return;
        }
        watch->m_seen = start->seen;
        watch->report(start->documents, {}, true);
    }(this, id, m_watches.value(id)->m_key);
}

void LocalWatchHub::poll()
{
    // One look at a time; a poke during a look asks for one more right after it.
    if (m_polling) {
        m_pollAgain = true;
        return;
    }
    QList<Target> targets;
    for (Watch *w : std::as_const(m_watches))
        if (w->m_seen >= 0)
            targets.append({w->m_id, w->m_key, w->m_seen});
    if (targets.isEmpty())
        return;
    m_polling = true;

    [](QPointer<LocalWatchHub> hub, QList<Target> targets) -> QCoro::Task<> {
        struct Found {
            quint64 id;
            qint64 seen;
            bool resynced = false;
            QList<Document> present;
            QStringList gone;
        };
        auto work = hub->m_worker.run([targets](WorkspaceDatabase &db) {
            return inOneSnapshot(db, [&] {
                QList<Found> out;
                const qint64 newest = newestChange(db);
                qint64 from = newest;
                for (const Target &t : targets)
                    from = std::min(from, t.seen);
                if (from == newest)
                    return out; // nothing written since every watch's last report
                const qint64 oldest = oldestChange(db);
                struct Key {
                    QString collection, id;
                };
                QList<std::pair<qint64, Key>> rows;
                {
                    SqlStatement s(db, "SELECT seq, collection, id FROM changes WHERE seq > ?1 AND seq <= ?2"
                                       " ORDER BY seq");
                    s.bind(1, from).bind(2, newest);
                    while (s.step())
                        rows.append({s.int64(0), {s.text(1), s.text(2)}});
                }
                for (const Target &t : targets) {
                    Found found;
                    found.id = t.id;
                    found.seen = newest;
                    if (t.seen < oldest - 1) {
                        // The rows this watch needed were dropped: it reads its whole target again.
                        found.resynced = true;
                        found.present = readTarget(db, t.key);
                        out.append(std::move(found));
                        continue;
                    }
                    QSet<QString> ids;
                    for (const auto &[seq, key] : rows)
                        if (seq > t.seen && t.key.covers(key.collection, key.id))
                            ids.insert(key.id);
                    for (const QString &changed : std::as_const(ids)) {
                        if (auto document = findDocument(db, t.key.collection, changed))
                            found.present.append(std::move(*document));
                        else
                            found.gone.append(changed);
                    }
                    out.append(std::move(found));
                }
                return out;
            });
        });
        QList<Found> found;
        bool ok = true;
        try {
            found = co_await work;
        } catch (const StoreError &) {
            // A busy or briefly locked workspace: the next tick looks again from the same rows.
            ok = false;
        }
        if (!hub)
            co_return;
        hub->m_polling = false;
        if (ok) {
            for (Found &f : found) {
                if (!hub)
                    co_return; // released by a receiver of the report before
                Watch *watch = hub->m_watches.value(f.id);
                if (!watch)
                    continue;
                watch->m_seen = f.seen;
                if (f.resynced) {
                    QSet<QString> stillThere;
                    for (const Document &d : std::as_const(f.present))
                        stillThere.insert(d.id());
                    for (const QString &id : std::as_const(watch->m_known))
                        if (!stillThere.contains(id))
                            f.gone.append(id);
                }
                watch->report(f.present, f.gone, false);
            }
        }
        if (hub && hub->m_pollAgain) {
            hub->m_pollAgain = false;
            hub->poll();
        }
    }(this, std::move(targets));
}

} // namespace orbel
