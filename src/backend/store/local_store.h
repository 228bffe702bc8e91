#pragma once

#include "backend/store/document_store.h"
#include "backend/store/workspace_database.h"

#include <memory>

namespace orbel {

// The document store of the local workspace: the collection tree in the workspace database,
// with the same results and failures as the cloud store. The SQLite work runs on the calling
// thread; one store (and its database connection) belongs to one thread.
class LocalStore : public DocumentStore {
public:
    explicit LocalStore(std::shared_ptr<WorkspaceDatabase> db);
    // Opens the workspace database in workspaceDir; throws StoreError.
    static std::unique_ptr<LocalStore> open(const QString &workspaceDir);

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;

    const std::shared_ptr<WorkspaceDatabase> &database() const { return m_db; }

private:
    Document readDocument(const QString &path);
    QList<Document> readQuery(const Query &query);
    QString addDocument(const QString &collection, const Fields &fields);
    void writeDocument(const QString &path, const Fields &fields);
    void updateDocument(const QString &path, const Fields &fields);
    void removeDocument(const QString &path);

    std::shared_ptr<WorkspaceDatabase> m_db;
};

} // namespace orbel
