#pragma once

#include "backend/auth/auth_service.h"
#include "support/await.h"

namespace orbel::test {

// The code of the AuthError the task fails with, or "" when it succeeds.
template<typename T>
inline QString failureCode(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const AuthError &error) {
        return error.code();
    }
    return QString();
}

} // namespace orbel::test
