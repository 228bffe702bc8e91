#include "support/paced_store.h"

#include <QCoroTimer>

namespace orbel::test {

QCoro::Task<Document> PacedStore::get(QString path)
{
    co_return co_await m_inner->get(std::move(path));
}

QCoro::Task<QList<Document>> PacedStore::list(QString collection)
{
    co_return co_await m_inner->list(std::move(collection));
}

QCoro::Task<QList<Document>> PacedStore::query(Query query)
{
    co_return co_await m_inner->query(std::move(query));
}

QCoro::Task<QString> PacedStore::add(QString collection, Fields fields)
{
    co_await QCoro::sleepFor(m_pause);
    co_return co_await m_inner->add(std::move(collection), std::move(fields));
}

QCoro::Task<void> PacedStore::set(QString path, Fields fields)
{
    co_await QCoro::sleepFor(m_pause);
    co_await m_inner->set(std::move(path), std::move(fields));
}

QCoro::Task<void> PacedStore::update(QString path, Fields fields)
{
    co_await QCoro::sleepFor(m_pause);
    co_await m_inner->update(std::move(path), std::move(fields));
}

QCoro::Task<void> PacedStore::remove(QString path)
{
    co_await QCoro::sleepFor(m_pause);
    co_await m_inner->remove(std::move(path));
}

} // namespace orbel::test
