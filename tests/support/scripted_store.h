#pragma once

#include "support/forwarding_store.h"

#include <QStringList>

#include <chrono>
#include <functional>

namespace orbel::test {

// Wraps another store: writes down every call ("add users/u1/projects/p1/tasks"; a commit as
// "commit" followed by each path it writes) in the order made, fails the calls a rule picks, with
// StoreError Unavailable, before they reach the wrapped store, and holds back the calls another
// rule picks, so that later calls answer first.
class ScriptedStore final : public ForwardingStore {
public:
    explicit ScriptedStore(DocumentStore &inner) : ForwardingStore(inner) {}

    // `fails(operation, path)` is asked for every call from now on; the query's collection is its path.
    void failWhen(std::function<bool(const QString &operation, const QString &path)> fails)
    {
        m_fails = std::move(fails);
    }
    // Fails every call of `operation` whose path starts with `prefix`.
    void failUnder(const QString &operation, const QString &prefix);
    void failNothing() { m_fails = nullptr; }
    // `delay(operation, path)` is asked for every call from now on: the call waits that long
    // before it reaches the wrapped store, as a slow answer of a network would.
    void delayWhen(std::function<std::chrono::milliseconds(const QString &operation, const QString &path)> delay)
    {
        m_delay = std::move(delay);
    }

    const QStringList &calls() const { return m_calls; }
    // The calls of one operation, their paths only.
    QStringList paths(const QString &operation) const;
    void clearCalls() { m_calls.clear(); }

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<CollectionRead> queryToFollow(Query query) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;
    QCoro::Task<void> commit(QList<Write> writes) override;

private:
    // Writes the call down, then fails it or holds it back as the rules say.
    QCoro::Task<void> note(QString operation, QString path);

    std::function<bool(const QString &, const QString &)> m_fails;
    std::function<std::chrono::milliseconds(const QString &, const QString &)> m_delay;
    QStringList m_calls;
};

} // namespace orbel::test
