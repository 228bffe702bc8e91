#include "backend/files/object_path.h"

#include "backend/files/file_storage.h"
#include "model/paths.h"

namespace orbel {

namespace {

const QString kPrefix = QStringLiteral("files/");

bool isControl(QChar c)
{
    const auto u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
}

} // namespace

bool isValidObjectFileName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    for (const QChar c : fileName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || isControl(c))
            return false;
    }
    return true;
}

QString objectFileName(const QString &objectPath)
{
    if (!objectPath.startsWith(kPrefix))
        throw FileError(QStringLiteral("A shared file must be stored under files/"));
    const QString name = objectPath.mid(kPrefix.size());
    if (!isValidObjectFileName(name))
        throw FileError(QStringLiteral("\"%1\" is not a valid shared file name").arg(name));
    return name;
}

QString objectPathFor(const QString &fileName)
{
    if (!isValidObjectFileName(fileName))
        throw FileError(QStringLiteral("\"%1\" is not a valid shared file name").arg(fileName));
    return paths::storedFile(fileName);
}

} // namespace orbel
