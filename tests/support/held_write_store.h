#pragma once

#include "backend/store/document_store.h"

#include <QObject>

namespace orbel::test {

// Forwards every call to another store, except that a set() asked to wait stops before it reaches
// that store until let go: a write that is under way, or one that never happens because the
// program stops there.
class HeldWriteStore final : public QObject, public DocumentStore {
    Q_OBJECT
public:
    explicit HeldWriteStore(DocumentStore &inner) : m_inner(inner) {}

    // The next set() waits until release().
    void holdNextSet() { m_holdNext = true; }
    int heldSets() const { return m_held; }
    void release() { Q_EMIT released(); }

    QCoro::Task<Document> get(QString path) override { return m_inner.get(std::move(path)); }
    QCoro::Task<QList<Document>> list(QString collection) override
    {
        return m_inner.list(std::move(collection));
    }
    QCoro::Task<QList<Document>> query(Query query) override { return m_inner.query(std::move(query)); }
    QCoro::Task<QString> add(QString collection, Fields fields) override
    {
        return m_inner.add(std::move(collection), std::move(fields));
    }
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override
    {
        return m_inner.update(std::move(path), std::move(fields));
    }
    QCoro::Task<void> remove(QString path) override { return m_inner.remove(std::move(path)); }

Q_SIGNALS:
    void released();

private:
    DocumentStore &m_inner;
    bool m_holdNext = false;
    int m_held = 0;
};

} // namespace orbel::test
