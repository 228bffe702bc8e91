#pragma once

#include "support/forwarding_store.h"

#include <chrono>
#include <memory>

namespace orbel::test {

// Wraps another store and lets every write wait a moment before it reaches it, as a network
// would: end-to-end tests see the busy states of operations that a local workspace finishes in
// a few milliseconds.
class PacedStore final : public ForwardingStore {
public:
    // The base holds a reference to the wrapped store; m_owned keeps it alive as long.
    PacedStore(std::unique_ptr<DocumentStore> inner, std::chrono::milliseconds writePause)
        : ForwardingStore(*inner), m_owned(std::move(inner)), m_pause(writePause)
    {
    }

    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;
    QCoro::Task<void> commit(QList<Write> writes) override;

private:
    std::unique_ptr<DocumentStore> m_owned;
    std::chrono::milliseconds m_pause;
};

} // namespace orbel::test
