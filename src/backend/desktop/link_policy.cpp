#include "backend/desktop/link_policy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace orbel {

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return !url.host().isEmpty();
}

bool mayFollowRedirect(const QUrl &from, const QUrl &to)
{
    if (!isWebAddress(to))
        return false;
    return !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

bool mayOpen(const QUrl &url)
{
    return isWebAddress(url);
}

std::optional<QString> sharedLocalFile(const QUrl &url, const QString &filesDir)
{
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty() || filesDir.isEmpty())
        return std::nullopt;
    const QString folder = QFileInfo(filesDir).canonicalFilePath();
    const QFileInfo file(url.toLocalFile());
    const QString path = file.canonicalFilePath(); // empty when the file does not exist
    if (folder.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    // Shared files are plain names, stored in the folder itself or in one upload folder (a
    // generated id) inside it; nothing deeper and nothing else qualifies.
    const QString parent = QFileInfo(path).path();
    if (parent == folder)
        return path;
    static const QRegularExpression uploadFolder(QStringLiteral("^[A-Za-z0-9]{20}$"));
    if (QFileInfo(parent).path() == folder && uploadFolder.match(QFileInfo(parent).fileName()).hasMatch())
        return path;
    return std::nullopt;
}

bool mayDownload(const QUrl &url, const QString &filesDir)
{
    return isWebAddress(url) || sharedLocalFile(url, filesDir).has_value();
}

} // namespace orbel
