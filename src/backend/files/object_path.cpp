#include "backend/files/object_path.h"

#include "backend/files/file_storage.h"
#include "model/paths.h"

#include <QUrl>

namespace orbel {

namespace {

const QString kPrefix = QStringLiteral("files/");

bool isControl(QChar c)
{
    const auto u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
}

bool isUploadFolder(const QString &folder)
{
    if (folder.size() != 20)
        return false;
    for (const QChar c : folder) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

FileError notAName(const QString &name)
{
    return FileError(QStringLiteral("\"%1\" is not a valid shared file name").arg(name));
}

bool isEncodedInObjectName(QChar c)
{
    return c == QLatin1Char('%') || c == QLatin1Char('\\') || isControl(c);
}

QString objectNameFor(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        throw FileError(QStringLiteral("A file named \"%1\" cannot be shared").arg(fileName));
    if (fileName.contains(QLatin1Char('/')))
        throw FileError(QStringLiteral("\"%1\" cannot be shared: a file name holds no \"/\"").arg(fileName));
    QString out;
    out.reserve(fileName.size());
    for (const QChar c : fileName) {
        if (isEncodedInObjectName(c))
            out += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
        else
            out += c;
    }
    return out;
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

QString objectRelativePath(const QString &objectPath)
{
    if (!objectPath.startsWith(kPrefix))
        throw FileError(QStringLiteral("A shared file must be stored under files/"));
    const QString relative = objectPath.mid(kPrefix.size());
    const qsizetype slash = relative.indexOf(QLatin1Char('/'));
    if (slash >= 0 && !isUploadFolder(relative.left(slash)))
        throw notAName(relative);
    if (!isValidObjectFileName(relative.mid(slash + 1)))
        throw notAName(relative);
    return relative;
}

QString objectFileName(const QString &objectPath)
{
    const QString relative = objectRelativePath(objectPath);
    return relative.mid(relative.indexOf(QLatin1Char('/')) + 1);
}

QString uploadObjectPath(const QString &folder, const QString &fileName)
{
    if (!isUploadFolder(folder))
        throw FileError(QStringLiteral("\"%1\" is not an upload folder").arg(folder));
    return kPrefix + folder + QLatin1Char('/') + objectNameFor(fileName);
}

QString objectPathFor(const QString &fileName)
{
    if (!isValidObjectFileName(fileName))
        throw FileError(QStringLiteral("\"%1\" is not a valid shared file name").arg(fileName));
    return paths::storedFile(fileName);
}

} // namespace orbel
