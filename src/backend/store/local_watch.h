#pragma once

#include "backend/store/document_store.h"
#include "backend/store/document_watch.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>

namespace orbel {

class DatabaseWorker;
class WorkspaceDatabase;

// The watches of one local store. Every write to the workspace, by this program or another
// process, leaves its document's key in the workspace's change log; while a watch is open the
// hub looks at the log's newest row a few times a second (one indexed read on the worker thread)
// and, when it has moved, reads the keys written since and then only those documents that a
// watch follows. With no watch open it does nothing at all. A watch made after a read starts at
// the log row the read was made at, so it reads nothing of the read again.
class LocalWatchHub : public QObject {
    Q_OBJECT
public:
    // How often the log is looked at while a watch is open: well inside the second in which a
    // change should reach an open screen.
    static constexpr int PollIntervalMs = 250;

    explicit LocalWatchHub(DatabaseWorker &worker);
    ~LocalWatchHub() override;

    std::unique_ptr<DocumentWatch> watch(const QString &path);
    // What the query finds, with the log row it is as of, in one snapshot: for watchAfter of the
    // hub `hub`. Runs on the worker's thread.
    static CollectionRead readToFollow(WorkspaceDatabase &db, const Query &query, const LocalWatchHub *hub);
    // Follows the collection from the log row of `read`, knowing the documents it gave; a read
    // from anywhere else (another store, another collection) gets a watch() instead.
    std::unique_ptr<DocumentWatch> watchAfter(const QString &collection, const CollectionRead &read);
    // This program has just written: look at the log now instead of at the next tick.
    void poke();

private:
    class Watch;
    struct Target;
    friend class Watch;

    void forget(quint64 id);
    void start(quint64 id);
    void poll();

    DatabaseWorker &m_worker;
    QHash<quint64, Watch *> m_watches;
    quint64 m_nextId = 1;
    QTimer m_timer;
    bool m_polling = false;
    bool m_pollAgain = false;
};

} // namespace orbel
