#include "backend/desktop/free_file_name.h"

#include "backend/files/file_storage.h"

#include <QFile>
#include <QFileInfo>

namespace orbel {

namespace {

// Names tried before giving up: far more than anyone keeps of one file.
constexpr int kMaxNumber = 1000;

} // namespace

QString numberedFilePath(const QString &path, int n)
{
    if (n <= 1)
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString number = QStringLiteral(" (%1)").arg(n);
    if (dot <= slash + 1)
        return path + number;
    return path.left(dot) + number + path.mid(dot);
}

QString createFreeFile(const QString &path)
{
    for (int n = 1; n <= kMaxNumber; ++n) {
        const QString candidate = numberedFilePath(path, n);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        // Only a name that is taken (a dangling link counts) sends us on to the next one.
        const QFileInfo taken(candidate);
        if (!taken.exists() && !taken.isSymLink())
            throw FileError(QStringLiteral("%1 cannot be written: %2").arg(taken.fileName(), file.errorString()));
    }
    throw FileError(QStringLiteral("No free name beside %1 is left").arg(QFileInfo(path).fileName()));
}

} // namespace orbel
