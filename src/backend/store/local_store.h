#pragma once

#include "backend/store/database_worker.h"
#include "backend/store/document_store.h"
#include "backend/store/local_watch.h"
#include "backend/store/workspace_database.h"

#include <memory>

namespace orbel {

// The document store of the local workspace: the collection tree in the workspace database,
// with the same results and failures as the cloud store. The SQLite work runs on a worker thread
// with a connection of its own; every call suspends, as a cloud request does, and resumes on the
// caller's thread.
class LocalStore : public DocumentStore {
public:
    // Opens a connection of its own to the workspace that `workspace` has opened; throws StoreError.
    explicit LocalStore(const WorkspaceDatabase &workspace);
    ~LocalStore() override;
    // Opens the workspace database in workspaceDir; throws StoreError.
    static std::unique_ptr<LocalStore> open(const QString &workspaceDir);

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;
    // Follows what this and every other connection to the workspace writes; see LocalWatchHub.
    std::unique_ptr<DocumentWatch> watch(QString path) override;
    // A watch carries on from the log row a read was made at.
    bool watchesAfterReads() const override { return true; }
    QCoro::Task<CollectionRead> queryToFollow(Query query) override;
    std::unique_ptr<DocumentWatch> watchAfter(QString collection, const CollectionRead &read) override;
    QCoro::Task<void> commit(QList<Write> writes) override;

private:
    DatabaseWorker m_worker;
    std::unique_ptr<LocalWatchHub> m_watches;
};

} // namespace orbel
