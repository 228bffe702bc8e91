#pragma once

#include "backend/store/document_store.h"

namespace orbel::test {

// A store double that wraps another store passes every call through unchanged; a double derives
// from this and overrides only the calls it pauses, records, fails or answers differently.
class ForwardingStore : public DocumentStore {
public:
    explicit ForwardingStore(DocumentStore &inner) : m_inner(inner) {}

    QCoro::Task<Document> get(QString path) override { return m_inner.get(std::move(path)); }
    QCoro::Task<QList<Document>> list(QString collection) override { return m_inner.list(std::move(collection)); }
    QCoro::Task<QList<Document>> query(Query query) override { return m_inner.query(std::move(query)); }
    QCoro::Task<QString> add(QString collection, Fields fields) override
    {
        return m_inner.add(std::move(collection), std::move(fields));
    }
    QCoro::Task<void> set(QString path, Fields fields) override
    {
        return m_inner.set(std::move(path), std::move(fields));
    }
    QCoro::Task<void> update(QString path, Fields fields) override
    {
        return m_inner.update(std::move(path), std::move(fields));
    }
    QCoro::Task<void> remove(QString path) override { return m_inner.remove(std::move(path)); }
    std::unique_ptr<DocumentWatch> watch(QString path) override { return m_inner.watch(std::move(path)); }
    bool watchesAfterReads() const override { return m_inner.watchesAfterReads(); }
    // A read to follow from a store that cannot carry a watch on from it goes through this
    // store's own list() or query(), as any other read does.
    QCoro::Task<CollectionRead> queryToFollow(Query query) override
    {
        return m_inner.watchesAfterReads() ? m_inner.queryToFollow(std::move(query))
                                           : DocumentStore::queryToFollow(std::move(query));
    }
    std::unique_ptr<DocumentWatch> watchAfter(QString collection, const CollectionRead &read) override
    {
        return m_inner.watchAfter(std::move(collection), read);
    }
    QCoro::Task<void> commit(QList<Write> writes) override { return m_inner.commit(std::move(writes)); }

protected:
    DocumentStore &inner() const { return m_inner; }

private:
    DocumentStore &m_inner;
};

} // namespace orbel::test
