#include "support/paced_store.h"

#include <QCoroTimer>

namespace orbel::test {

QCoro::Task<QString> PacedStore::add(QString collection, Fields fields)
{
    co_await QCoro::sleepFor(m_pause);
    co_return co_await inner().add(std::move(collection), std::move(fields));
}

QCoro::Task<void> PacedStore::set(QString path, Fields fields)
{
    co_await QCoro::sleepFor(m_pause);
    co_await inner().set(std::move(path), std::move(fields));
}

QCoro::Task<void> PacedStore::update(QString path, Fields fields)
{
    co_await QCoro::sleepFor(m_pause);
    co_await inner().update(std::move(path), std::move(fields));
}

QCoro::Task<void> PacedStore::remove(QString path)
{
    co_await QCoro::sleepFor(m_pause);
    co_await inner().remove(std::move(path));
}

QCoro::Task<void> PacedStore::commit(QList<Write> writes)
{
    co_await QCoro::sleepFor(m_pause);
    co_await inner().commit(std::move(writes));
}

} // namespace orbel::test
