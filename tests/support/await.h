#pragma once

#include <QCoroTask>

#include <utility>

namespace orbel::test {

// Runs the event loop until the task finishes and returns its result (or rethrows its error).
template<typename T>
decltype(auto) await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace orbel::test
