#include "support/held_write_store.h"

#include <QCoroSignal>

namespace orbel::test {

QCoro::Task<void> HeldWriteStore::set(QString path, Fields fields)
{
    if (m_holdNext) {
        m_holdNext = false;
        ++m_held;
        co_await qCoro(this, &HeldWriteStore::released);
        --m_held;
    }
    co_await m_inner.set(std::move(path), std::move(fields));
}

} // namespace orbel::test
