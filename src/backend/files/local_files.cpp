#include "backend/files/local_files.h"

#include "backend/files/file_copy.h"
#include "backend/files/object_path.h"
#include "backend/files/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace orbel {

namespace {

QString addressOf(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

} // namespace

LocalFiles::LocalFiles(const QString &workspaceDir)
    : m_filesDir(QDir(QFileInfo(workspaceDir).absoluteFilePath()).filePath(QStringLiteral("files")))
{
    // Files shared before the workspace was kept private are tightened too.
    tightenPermissions(m_filesDir);
    QDirIterator stored(m_filesDir, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (stored.hasNext())
        tightenPermissions(stored.next());
}

QString LocalFiles::storedPath(const QString &relativePath) const
{
    return QDir(m_filesDir).filePath(relativePath);
}

QCoro::Task<StoredFile> LocalFiles::upload(QString objectPath, QString localFile,
                                           std::function<void(const UploadProgress &)> onProgress)
{
    qint64 lastSent = 0;
    qint64 lastTotal = 0;
    const auto report = [&](qint64 sent, qint64 total, UploadProgress::State state) {
        lastSent = sent;
        lastTotal = total;
        if (onProgress)
            onProgress(UploadProgress{sent, total, state});
    };
    try {
        const QString name = objectFileName(objectPath);
        const QString target = storedPath(objectRelativePath(objectPath));
        if (!makePrivateFolder(m_filesDir) || !makePrivateFolder(QFileInfo(target).absolutePath()))
            throw FileError(QStringLiteral("The shared files folder cannot be created"));
        const qint64 copied = co_await copyFileReplacing(
            localFile, target, [&](qint64 done, qint64 total) { report(done, total, UploadProgress::State::Running); });
        // For the owner only, whatever the umask gave it; the folder keeps others out meanwhile.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        report(copied, copied, UploadProgress::State::Success);
        co_return StoredFile{name, addressOf(target)};
    } catch (const FileError &) {
        report(lastSent, lastTotal, UploadProgress::State::Error);
        throw;
    }
}

QCoro::Task<QString> LocalFiles::downloadUrl(QString objectPath)
{
    const QString name = objectFileName(objectPath);
    const QString path = storedPath(objectRelativePath(objectPath));
    if (!QFileInfo(path).isFile())
        throw FileError(QStringLiteral("There is no shared file named %1").arg(name));
    co_return addressOf(path);
}

} // namespace orbel
