#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orbel {

// Called with the bytes copied so far and the source's size.
using CopyProgress = std::function<void(qint64 copied, qint64 total)>;

// Copies `source` over `target` in chunks, giving the event loop a turn after each chunk so a
// large file does not freeze the window. The copy goes to a temporary file beside the target that
// replaces it only once complete: on any failure the target is as it was (or absent), never
// partly written. Returns the bytes copied; throws FileError.
QCoro::Task<qint64> copyFileReplacing(QString source, QString target, CopyProgress onProgress = {});

} // namespace orbel
