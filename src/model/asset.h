#pragma once

#include <QString>

namespace orbel {

// An asset's stored "created": the time in milliseconds since 1970-01-01 UTC as decimal text, cut
// to its first ten characters (the whole seconds for present-day times; cut, not rounded).
inline QString assetCreatedText(qint64 millisSinceEpoch)
{
    return QString::number(millisSinceEpoch).left(10);
}

} // namespace orbel
