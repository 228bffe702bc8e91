#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace orbel {

// Saves a shared file to a path the user chose: web addresses over HTTP(S), and the local
// workspace's own shared files (see mayDownload). The target is replaced only by a complete
// download; after any failure it is as it was before, or absent.
class Downloader {
public:
    // Called with the bytes received so far and the expected total (-1 when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{30000};

    // `filesDir` is the workspace's shared files folder; `network` is used when given (not owned),
    // else the downloader keeps its own. A transfer that receives nothing for `transferTimeout`
    // fails.
    explicit Downloader(QString filesDir, QNetworkAccessManager *network = nullptr,
                        std::chrono::milliseconds transferTimeout = kDefaultTransferTimeout);
    ~Downloader();
    Downloader(const Downloader &) = delete;
    Downloader &operator=(const Downloader &) = delete;

    // Throws FileError with a readable message on a refused address or any failure.
    QCoro::Task<void> download(QUrl url, QString targetPath, Progress onProgress = {});

private:
    QCoro::Task<void> downloadWeb(QUrl url, QString targetPath, Progress onProgress);

    QString m_filesDir;
    QNetworkAccessManager *m_network;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    std::chrono::milliseconds m_transferTimeout;
};

} // namespace orbel
