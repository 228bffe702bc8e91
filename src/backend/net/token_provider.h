#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orbel {

// Gives the signed-in user's identity token for a cloud request. With forceRefresh the token is
// renewed first, after the service refused the one it had. Throws when no token can be had.
using TokenProvider = std::function<QCoro::Task<QString>(bool forceRefresh)>;

} // namespace orbel
