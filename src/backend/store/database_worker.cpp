#include "backend/store/database_worker.h"

namespace orbel {

DatabaseWorker::DatabaseWorker(std::shared_ptr<WorkspaceDatabase> connection)
    : m_db(std::move(connection)), m_pool(std::make_unique<QThreadPool>())
{
    // One thread, kept for the worker's whole life: the calls stay in order and the connection is
    // never used by two threads at once.
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(-1);
    m_pool->setObjectName(QStringLiteral("workspace database"));
}

DatabaseWorker::~DatabaseWorker()
{
    m_pool->waitForDone();
}

} // namespace orbel
