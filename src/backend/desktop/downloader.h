#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QSaveFile;

namespace orbel {

// Saves a shared file to a path the user chose: web addresses over HTTP(S), and the local
// workspace's own shared files (see mayDownload). The target is replaced only by a complete
// download; after any failure it is as it was before, or absent. A web download follows a few
// redirects to web addresses (never from https to http, never with credentials), and takes no
// more bytes than it announced or than the target's disk has free.
class Downloader {
public:
    // Called with the bytes received so far and the expected total (-1 when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{30000};
    static constexpr std::chrono::milliseconds kDefaultDeadline{60 * 60 * 1000};
    // Redirects followed before a download counts as failed.
    static constexpr int kMaxRedirects = 5;

    // `filesDir` is the workspace's shared files folder; `network` is used when given (not owned),
    // else the downloader keeps its own. A transfer that receives nothing for `transferTimeout`
    // fails, and so does one still running after `deadline`.
    explicit Downloader(QString filesDir, QNetworkAccessManager *network = nullptr,
                        std::chrono::milliseconds transferTimeout = kDefaultTransferTimeout,
                        std::chrono::milliseconds deadline = kDefaultDeadline);
    ~Downloader();
    Downloader(const Downloader &) = delete;
    Downloader &operator=(const Downloader &) = delete;

    // What becomes of a file already at the target path.
    enum class Existing {
        Replace,    // the complete download replaces it
        KeepBeside, // it stays as it is; the download goes to the first free name beside it
                    // ("report (2).pdf"), taken when the download starts (see createFreeFile)
    };

    // Returns the path written to. Throws FileError with a readable message on a refused
    // address or any failure, leaving no file of its own behind.
    QCoro::Task<QString> download(QUrl url, QString targetPath, Progress onProgress = {},
                                  Existing existing = Existing::Replace);

private:
    struct WebAnswer;

    QCoro::Task<void> downloadTo(QUrl url, QString targetPath, Progress onProgress);
    // Follows redirects from `url` until an answer that is saved whole into `targetPath`.
    QCoro::Task<void> downloadWeb(QUrl url, QString targetPath, Progress onProgress);
    // One request within the limits: a success's body goes into `out`, no more bytes than it
    // announced (unless encoded on the way) or than the disk has free, and all of it before the
    // deadline; a redirect's or an error's own page is read and dropped. Throws FileError when a
    // limit, the deadline, the transfer timeout or writing stops it.
    QCoro::Task<WebAnswer> fetchWithinLimits(QUrl address, QSaveFile &out, qint64 freeBytes, QString host,
                                             Progress onProgress);
    // Where a redirect from `from` leads; throws FileError past kMaxRedirects or to an address
    // that may not be followed.
    static QUrl redirectTarget(const QUrl &from, const QUrl &location, int redirectsSoFar, const QString &host);
    // Throws FileError unless the answer is a success that came whole.
    static void checkWhole(const WebAnswer &answer, const QString &host);

    QString m_filesDir;
    QNetworkAccessManager *m_network;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    std::chrono::milliseconds m_transferTimeout;
    std::chrono::milliseconds m_deadline;
};

} // namespace orbel
