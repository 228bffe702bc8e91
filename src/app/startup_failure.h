#pragma once

#include <QString>

namespace orbel {

// Reports a failed start-up on stderr and, unless told not to, in a plain window that stays until
// the user closes it. Returns the exit code to end with (never 0).
int reportStartupFailure(const QString &message, bool showWindow);

} // namespace orbel
