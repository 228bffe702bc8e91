#include "backend/desktop/downloader.h"

#include "backend/desktop/free_file_name.h"
#include "backend/desktop/link_policy.h"
#include "backend/files/file_copy.h"
#include "backend/files/file_storage.h"
#include "backend/net/bounded_read.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>

namespace orbel {

namespace {

QString shownName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The network layer may take a server closing the connection for the end of the body even when
// fewer bytes came than the announced length, and finish without an error. A compressed body is
// decoded on the way, so its announced length says nothing about the bytes we see.
std::optional<qint64> announcedLength(const QNetworkReply &reply)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return std::nullopt;
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return std::nullopt;
    return announced.toLongLong();
}

bool isCutOff(const QNetworkReply &reply, qint64 written)
{
    const auto announced = announcedLength(reply);
    return announced && written != *announced;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

Downloader::Downloader(QString filesDir, QNetworkAccessManager *network, std::chrono::milliseconds transferTimeout,
                       std::chrono::milliseconds deadline)
    : m_filesDir(std::move(filesDir)), m_network(network), m_transferTimeout(transferTimeout), m_deadline(deadline)
{
    if (!m_network) {
        m_ownNetwork = std::make_unique<QNetworkAccessManager>();
        m_network = m_ownNetwork.get();
    }
}

Downloader::~Downloader() = default;

QCoro::Task<QString> Downloader::download(QUrl url, QString targetPath, Progress onProgress, Existing existing)
{
    if (targetPath.isEmpty())
        throw FileError(QStringLiteral("No file to save to was chosen"));
    if (!mayDownload(url, m_filesDir))
        throw FileError(QStringLiteral("This address cannot be downloaded"));
    if (existing == Existing::Replace) {
        co_await downloadTo(std::move(url), targetPath, std::move(onProgress));
        co_return targetPath;
    }
    // The name is ours from here on; the complete download then replaces our own empty file.
    const QString reserved = createFreeFile(targetPath);
    try {
        co_await downloadTo(std::move(url), reserved, std::move(onProgress));
    } catch (...) {
        QFile::remove(reserved);
        throw;
    }
    co_return reserved;
}

QCoro::Task<void> Downloader::downloadTo(QUrl url, QString targetPath, Progress onProgress)
{
    if (const auto local = sharedLocalFile(url, m_filesDir)) {
        co_await copyFileReplacing(*local, targetPath, onProgress);
        co_return;
    }
    if (!isWebAddress(url))
        throw FileError(QStringLiteral("This address cannot be downloaded"));
    co_await downloadWeb(std::move(url), std::move(targetPath), std::move(onProgress));
}

// What a request of a web download ended with, once its body is saved or dropped.
struct Downloader::WebAnswer {
    int status = 0;
    QUrl location; // a redirect's Location, as sent
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    bool cutOff = false; // other than the announced length came
};

QCoro::Task<void> Downloader::downloadWeb(QUrl url, QString targetPath, Progress onProgress)
{
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(targetPath), out.errorString()));
    const qint64 freeBytes = QStorageInfo(QFileInfo(targetPath).absolutePath()).bytesAvailable();
    const QString host = url.host();

    QUrl current = url;
    for (int redirects = 0;; ++redirects) {
        const WebAnswer answer = co_await fetchWithinLimits(current, out, freeBytes, host, onProgress);
        if (isRedirect(answer.status)) {
            current = redirectTarget(current, answer.location, redirects, host);
            continue;
        }
        checkWhole(answer, host);
        if (!out.commit())
            throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(targetPath), out.errorString()));
        co_return;
    }
}

QCoro::Task<Downloader::WebAnswer> Downloader::fetchWithinLimits(QUrl address, QSaveFile &out, qint64 freeBytes,
                                                                 QString host, Progress onProgress)
{
    const auto megabytes = [](qint64 bytes) { return QString::number(double(bytes) / 1e6, 'f', 1); };
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    // Redirects are ours to check, one by one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    OwnedReply reply(m_network->get(request));
    QNetworkReply *r = reply.get();

    // Only a success's body is saved, and no more bytes than it announced (unless encoded on
    // the way) or than the disk has free.
    QString writeError;
    QString refusal;
    bool pastDeadline = false;
    qint64 limit = freeBytes >= 0 ? freeBytes : std::numeric_limits<qint64>::max();
    bool limitAnnounced = false;
    const auto isSuccess = [r] {
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status <= 299;
    };
    const auto refuse = [&refusal, r](const QString &why) {
        refusal = why;
        r->abort();
    };
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&, r] {
        if (!isSuccess())
            return;
        if (const auto announced = announcedLength(*r)) {
            if (*announced > limit)
                refuse(QStringLiteral("The download from %1 needs %2 MB, more than the %3 MB free on the disk")
                           .arg(host, megabytes(*announced), megabytes(limit)));
            limit = *announced;
            limitAnnounced = true;
        }
    });
    const auto drain = [&, r] {
        if (!writeError.isEmpty() || !refusal.isEmpty() || !r->isOpen())
            return;
        if (!isSuccess()) {
            r->readAll(); // a redirect's or an error's own page
            return;
        }
        // One byte past the limit is enough to know; read() allocates what it is asked for.
        const QByteArray chunk = r->read(qMin(r->bytesAvailable(), limit - out.size() + 1));
        if (out.size() + chunk.size() > limit) {
            refuse(limitAnnounced
                       ? QStringLiteral("The download from %1 did not arrive whole: more came than announced").arg(host)
                       : QStringLiteral("The download from %1 is larger than the %2 MB free on the disk")
                             .arg(host, megabytes(limit)));
            return;
        }
        if (!chunk.isEmpty() && out.write(chunk) != chunk.size()) {
            writeError = out.errorString();
            r->abort();
        }
    };
    QObject::connect(r, &QNetworkReply::readyRead, r, drain);
    if (onProgress) {
        QObject::connect(r, &QNetworkReply::downloadProgress, r, [&, r](qint64 received, qint64 total) {
            if (isSuccess())
                onProgress(received, total);
        });
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, r, [&pastDeadline, r] {
        pastDeadline = true;
        r->abort();
    });
    deadline.start(m_deadline);

    if (!r->isFinished())
        co_await qCoro(r).waitForFinished();
    deadline.stop();
    drain();

    if (!writeError.isEmpty())
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(out.fileName()), writeError));
    if (!refusal.isEmpty())
        throw FileError(refusal);
    if (pastDeadline)
        throw FileError(QStringLiteral("The download from %1 did not finish in time").arg(host));
    if (r->error() == QNetworkReply::OperationCanceledError)
        throw FileError(QStringLiteral("The download from %1 timed out").arg(host));
    WebAnswer answer;
    answer.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.location = r->header(QNetworkRequest::LocationHeader).toUrl();
    answer.error = r->error();
    answer.errorString = r->errorString();
    answer.cutOff = isCutOff(*r, out.size());
    co_return answer;
}

QUrl Downloader::redirectTarget(const QUrl &from, const QUrl &location, int redirectsSoFar, const QString &host)
{
    QUrl next = from.resolved(location);
    if (redirectsSoFar >= kMaxRedirects)
        throw FileError(QStringLiteral("The download from %1 was redirected too many times").arg(host));
    if (!mayFollowRedirect(from, next))
        throw FileError(
            QStringLiteral("The download from %1 was redirected to an address that is not downloaded").arg(host));
    // A name and password in an address are for that address, not for where it sends us.
    next.setUserInfo(QString());
    return next;
}

void Downloader::checkWhole(const WebAnswer &answer, const QString &host)
{
    if (answer.error != QNetworkReply::NoError)
        throw FileError(QStringLiteral("The download from %1 failed: %2").arg(host, answer.errorString));
    if (answer.status < 200 || answer.status > 299)
        throw FileError(QStringLiteral("The download from %1 failed with status %2").arg(host).arg(answer.status));
    if (answer.cutOff)
        throw FileError(QStringLiteral("The download from %1 did not arrive whole").arg(host));
}

} // namespace orbel
