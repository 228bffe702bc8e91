#pragma once

#include "backend/store/document_store.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <memory>

namespace orbel::test {

// Documents held in memory by path. Answers come on a later turn of the event loop. Operations
// can be scripted to fail once, and listings and writes can be held back and let go in any order,
// to play answers that overlap or that arrive after their caller is gone.
class FakeDocumentStore final : public DocumentStore {
public:
    FakeDocumentStore();
    ~FakeDocumentStore() override;

    void put(const QString &path, const Fields &fields) { m_documents.insert(path, fields); }
    // Forgets every document (screen tests that share one store start each case afresh).
    void clear() { m_documents.clear(); }
    std::optional<Fields> fieldsAt(const QString &path) const;

    // The next call of `operation` ("get", "list", "set", ...) throws StoreError Unavailable.
    void failNext(const QString &operation) { m_failures.insert(operation); }
    // From now on every list() waits, holding the answer it had when called, until released.
    void holdListings(bool hold) { m_holdListings = hold; }
    int heldListings() const;
    // Lets the held listing number `index` (in call order) answer.
    void releaseListing(int index);
    // Lets every held listing answer.
    void releaseAllListings();
    // From now on every add, set, update, remove and commit waits until released; the write takes effect
    // when it is released.
    void holdWrites(bool hold) { m_holdWrites = hold; }
    int heldWrites() const;
    void releaseWrite(int index);
    // Lets every held listing and write answer, in call order.
    void releaseAll();

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;
    QCoro::Task<void> commit(QList<Write> writes) override;

private:
    class Gate;
    QCoro::Task<void> nextTurn();
    // Waits for the gate when writes are held, else for the next turn.
    QCoro::Task<void> writeTurn();
    void throwIfScripted(const QString &operation);
    QList<Document> collection(const QString &path) const;

    QHash<QString, Fields> m_documents;
    QSet<QString> m_failures;
    bool m_holdListings = false;
    bool m_holdWrites = false;
    QList<std::shared_ptr<Gate>> m_gates;
    QList<std::shared_ptr<Gate>> m_writeGates;
    int m_nextId = 0;
};

} // namespace orbel::test
