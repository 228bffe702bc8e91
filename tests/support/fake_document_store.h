#pragma once

#include "backend/store/document_store.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <memory>

namespace orbel::test {

// Documents held in memory by path. Answers come on a later turn of the event loop. Operations
// can be scripted to fail once, and listings can be held back and let go in any order, to play
// answers that overlap.
class FakeDocumentStore final : public DocumentStore {
public:
    FakeDocumentStore();
    ~FakeDocumentStore() override;

    void put(const QString &path, const Fields &fields) { m_documents.insert(path, fields); }
    std::optional<Fields> fieldsAt(const QString &path) const;

    // The next call of `operation` ("get", "list", "set", ...) throws StoreError Unavailable.
    void failNext(const QString &operation) { m_failures.insert(operation); }
    // From now on every list() waits, holding the answer it had when called, until released.
    void holdListings(bool hold) { m_holdListings = hold; }
    int heldListings() const;
    // Lets the held listing number `index` (in call order) answer.
    void releaseListing(int index);

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;

private:
    class Gate;
    QCoro::Task<void> nextTurn();
    void throwIfScripted(const QString &operation);
    QList<Document> collection(const QString &path) const;

    QHash<QString, Fields> m_documents;
    QSet<QString> m_failures;
    bool m_holdListings = false;
    QList<std::shared_ptr<Gate>> m_gates;
    int m_nextId = 0;
};

} // namespace orbel::test
