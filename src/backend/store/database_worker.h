#pragma once

#include "backend/store/workspace_database.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace orbel {

// Runs the SQLite work of one local service on a thread of its own, with a connection that only
// this thread uses, so that a long query or another process's write lock never stalls the window.
// Calls run one at a time in the order they were made. The caller suspends until its work is done
// and resumes on its own thread, from its event loop, with the result, or with the exception the
// work threw.
class DatabaseWorker {
public:
    // Takes over `connection`: from here on only the worker's thread uses it.
    explicit DatabaseWorker(std::shared_ptr<WorkspaceDatabase> connection);
    // Waits for the call in progress, if any; calls still queued run before the connection closes.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    // Runs work(WorkspaceDatabase &) on the worker's thread. The work must own everything it reads
    // (capture by value): the caller's frame may be gone by the time it runs.
    template<typename Work>
    auto run(Work work) -> QCoro::Task<std::invoke_result_t<Work &, WorkspaceDatabase &>>
    {
        using T = std::invoke_result_t<Work &, WorkspaceDatabase &>;
        // Nothing of `this` is touched after the suspension: the worker may be released meanwhile.
        auto future = QtConcurrent::run(m_pool.get(), [db = m_db, work = std::move(work)]() mutable {
            Outcome<T> out;
            try {
                if constexpr (std::is_void_v<T>) {
                    work(*db);
                    out.value.emplace(true);
                } else {
                    out.value.emplace(work(*db));
                }
            } catch (...) {
                out.error = std::current_exception();
            }
            return out;
        });
        // Resumed from the caller's event loop even when the work is done before the caller gets
        // to wait for it: a call never completes inside the call that made it, so the caller can
        // first connect to what its completion reports (a watch's first report, say).
        QFutureWatcher<Outcome<T>> watcher;
        watcher.setFuture(future);
        co_await qCoro(&watcher, &QFutureWatcherBase::finished);
        Outcome<T> out = future.takeResult();
        if (out.error)
            std::rethrow_exception(out.error);
        if constexpr (!std::is_void_v<T>)
            co_return std::move(*out.value);
    }

private:
    template<typename T>
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
    };

    std::shared_ptr<WorkspaceDatabase> m_db;
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace orbel
