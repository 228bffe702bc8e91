#pragma once

#include "backend/files/file_storage.h"

namespace orbel {

// Shared files of the local workspace: each object "files/<name>" (or "files/<folder>/<name>") is
// the file <workspace>/files/<name> (or <workspace>/files/<folder>/<name>), and its download
// address is that file's file: URL.
class LocalFiles final : public FileStorage {
public:
    explicit LocalFiles(const QString &workspaceDir);

    // The folder that holds the shared files (created by the first upload).
    const QString &filesDir() const { return m_filesDir; }

    QCoro::Task<StoredFile> upload(QString objectPath, QString localFile,
                                   std::function<void(const UploadProgress &)> onProgress) override;
    QCoro::Task<QString> downloadUrl(QString objectPath) override;

private:
    QString storedPath(const QString &relativePath) const;

    QString m_filesDir;
};

} // namespace orbel
