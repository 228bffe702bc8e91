#include "support/scripted_store.h"

#include <QCoroTimer>

namespace orbel::test {

void ScriptedStore::failUnder(const QString &operation, const QString &prefix)
{
    failWhen([operation, prefix](const QString &op, const QString &path) {
        return op == operation && path.startsWith(prefix);
    });
}

QStringList ScriptedStore::paths(const QString &operation) const
{
    QStringList out;
    const QString head = operation + QLatin1Char(' ');
    for (const QString &call : m_calls)
        if (call.startsWith(head))
            out.append(call.mid(head.size()));
    return out;
}

QCoro::Task<void> ScriptedStore::note(QString operation, QString path)
{
    m_calls.append(operation + QLatin1Char(' ') + path);
    if (m_fails && m_fails(operation, path))
        throw StoreError(StoreError::Code::Unavailable, QStringLiteral("scripted failure of ") + operation);
    if (const auto pause = m_delay ? m_delay(operation, path) : std::chrono::milliseconds(0); pause.count() > 0)
        co_await QCoro::sleepFor(pause);
}

QCoro::Task<Document> ScriptedStore::get(QString path)
{
    co_await note(QStringLiteral("get"), path);
    co_return co_await inner().get(path);
}

QCoro::Task<QList<Document>> ScriptedStore::list(QString collection)
{
    co_await note(QStringLiteral("list"), collection);
    co_return co_await inner().list(collection);
}

// A read to follow is a listing or a query to the rules and the calls, as the read it makes.
QCoro::Task<CollectionRead> ScriptedStore::queryToFollow(Query query)
{
    const bool listing = query.activeFilters().isEmpty() && query.order == CreatedOrder::None;
    co_await note(listing ? QStringLiteral("list") : QStringLiteral("query"), query.collection);
    co_return co_await inner().queryToFollow(query);
}

QCoro::Task<QList<Document>> ScriptedStore::query(Query query)
{
    co_await note(QStringLiteral("query"), query.collection);
    co_return co_await inner().query(query);
}

QCoro::Task<QString> ScriptedStore::add(QString collection, Fields fields)
{
    co_await note(QStringLiteral("add"), collection);
    co_return co_await inner().add(collection, fields);
}

QCoro::Task<void> ScriptedStore::set(QString path, Fields fields)
{
    co_await note(QStringLiteral("set"), path);
    co_await inner().set(path, fields);
}

QCoro::Task<void> ScriptedStore::update(QString path, Fields fields)
{
    co_await note(QStringLiteral("update"), path);
    co_await inner().update(path, fields);
}

QCoro::Task<void> ScriptedStore::remove(QString path)
{
    co_await note(QStringLiteral("remove"), path);
    co_await inner().remove(path);
}

QCoro::Task<void> ScriptedStore::commit(QList<Write> writes)
{
    // One call, written down with every path it writes; the rule is asked for each of them.
    QStringList targets;
    for (const Write &write : writes)
        targets.append(write.path);
    m_calls.append(QStringLiteral("commit ") + targets.join(QLatin1Char(' ')));
    std::chrono::milliseconds pause(0);
    for (const QString &path : std::as_const(targets)) {
        if (m_fails && m_fails(QStringLiteral("commit"), path))
            throw StoreError(StoreError::Code::Unavailable, QStringLiteral("scripted failure of commit"));
        if (m_delay)
            pause = std::max(pause, m_delay(QStringLiteral("commit"), path));
    }
    if (pause.count() > 0)
        co_await QCoro::sleepFor(pause);
    co_await inner().commit(writes);
}

} // namespace orbel::test
