#pragma once

#include <QString>

namespace orbel {

// A readable sentence for an account service code (the cloud's codes, which the local accounts
// share). `detail` is the service's own explanation, used when the code is not one we know.
QString authErrorMessage(const QString &code, const QString &detail = {});

} // namespace orbel
