#include "backend/files/file_copy.h"

#include "backend/files/file_storage.h"

#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>

namespace orbel {

namespace {

constexpr qint64 kChunkSize = 1 << 20;

QString shownName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

QCoro::Task<qint64> copyFileReplacing(QString source, QString target, CopyProgress onProgress)
{
    // Devices and pipes have no end to copy up to.
    if (!QFileInfo(source).isFile())
        throw FileError(QStringLiteral("%1 is not a file that can be shared").arg(shownName(source)));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1 cannot be read: %2").arg(shownName(source), in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(target), out.errorString()));

    const qint64 size = in.size();
    qint64 copied = 0;
    if (onProgress)
        onProgress(0, size);
    for (;;) {
        const QByteArray chunk = in.read(kChunkSize);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                throw FileError(QStringLiteral("%1 cannot be read: %2").arg(shownName(source), in.errorString()));
            break;
        }
        if (out.write(chunk) != chunk.size())
            throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(target), out.errorString()));
        copied += chunk.size();
        if (onProgress)
            onProgress(copied, qMax(size, copied));
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    if (!out.commit())
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(target), out.errorString()));
    co_return copied;
}

} // namespace orbel
