#include "controllers/dashboard/deleted_entries.h"

#include "controllers/dashboard/project_writes.h"

#include <QCoroSignal>
#include <QScopeGuard>

namespace orbel {

QCoro::Task<> DeletedEntries::removeEachFound(DocumentStore &store, LifetimeGuard alive, Query query,
                                              std::shared_ptr<DeletedEntries> deleted)
{
    const QList<Document> found = co_await store.query(std::move(query));
    if (!alive)
        co_return;
    for (const Document &document : found) {
        deleted->m_stored.append(document);
        project_writes::issue(removeNoted(store, document.path(), deleted));
    }
}

QCoro::Task<> DeletedEntries::removeNoted(DocumentStore &store, QString path, std::shared_ptr<DeletedEntries> deleted)
{
    ++deleted->m_pendingRemovals;
    // Answered also when it fails: the document is then still there, and writing it back
    // changes nothing.
    const auto answered = qScopeGuard([deleted] { deleted->removalAnswered(); });
    co_await store.remove(std::move(path));
}

void DeletedEntries::removalAnswered()
{
    --m_pendingRemovals;
    if (settled())
        Q_EMIT settledChanged();
}

void DeletedEntries::walked()
{
    m_walking = false;
    if (settled())
        Q_EMIT settledChanged();
}

QCoro::Task<> DeletedEntries::untilSettled()
{
    while (!settled())
        co_await qCoro(this, &DeletedEntries::settledChanged);
}

} // namespace orbel
