#include "backend/files/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbel {

namespace {

constexpr QFile::Permissions ownerRights =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

} // namespace

void tightenPermissions(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink())
        return;
    const QFile::Permissions current = info.permissions();
    if ((current & ~ownerRights) != 0)
        QFile::setPermissions(path, current & ownerRights);
}

bool makePrivateFolder(const QString &path)
{
    constexpr QFile::Permissions folderRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileInfo info(path);
    // Another process may make the same folder at the same moment: only the outcome counts.
    if (!info.exists() && QDir().mkpath(info.absolutePath()) && QDir().mkdir(path, folderRights)) {
        // The umask may have taken the owner's rights away as well.
        QFile::setPermissions(path, folderRights);
        return true;
    }
    if (!QFileInfo(path).isDir())
        return false;
    tightenPermissions(path);
    return true;
}

bool makePrivateFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        // The umask may have taken the owner's rights away as well.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    return QFileInfo(path).isFile();
}

} // namespace orbel
