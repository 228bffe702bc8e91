#include "backend/desktop/downloader.h"

#include "backend/desktop/link_policy.h"
#include "backend/files/file_copy.h"
#include "backend/files/file_storage.h"

#include <QCoroNetworkReply>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <memory>

namespace orbel {

namespace {

// A reply still running when its download is abandoned is stopped without reaching the frame
// that owned it.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        if (!reply)
            return;
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }
};

QString shownName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The network layer may take a server closing the connection for the end of the body even when
// fewer bytes came than the announced length, and finish without an error. A compressed body is
// decoded on the way, so its announced length says nothing about the bytes we see.
bool isCutOff(const QNetworkReply &reply, qint64 written)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return false;
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return false;
    return written != announced.toLongLong();
}

} // namespace

Downloader::Downloader(QString filesDir, QNetworkAccessManager *network, std::chrono::milliseconds transferTimeout)
    : m_filesDir(std::move(filesDir)), m_network(network), m_transferTimeout(transferTimeout)
{
    if (!m_network) {
        m_ownNetwork = std::make_unique<QNetworkAccessManager>();
        m_network = m_ownNetwork.get();
    }
}

Downloader::~Downloader() = default;

QCoro::Task<void> Downloader::download(QUrl url, QString targetPath, Progress onProgress)
{
    if (targetPath.isEmpty())
        throw FileError(QStringLiteral("No file to save to was chosen"));
    if (const auto local = sharedLocalFile(url, m_filesDir)) {
        co_await copyFileReplacing(*local, targetPath, onProgress);
        co_return;
    }
    if (!isWebAddress(url))
        throw FileError(QStringLiteral("This address cannot be downloaded"));
    co_await downloadWeb(std::move(url), std::move(targetPath), std::move(onProgress));
}

QCoro::Task<void> Downloader::downloadWeb(QUrl url, QString targetPath, Progress onProgress)
{
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(targetPath), out.errorString()));

    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    QString writeError;
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network->get(request));
    QNetworkReply *r = reply.get();

    const auto drain = [&] {
        if (!writeError.isEmpty() || !r->isOpen())
            return;
        const QByteArray chunk = r->readAll();
        if (!chunk.isEmpty() && out.write(chunk) != chunk.size()) {
            writeError = out.errorString();
            r->abort();
        }
    };
    QObject::connect(r, &QNetworkReply::readyRead, r, drain);
    if (onProgress)
        QObject::connect(r, &QNetworkReply::downloadProgress, r, onProgress);

    if (!r->isFinished())
        co_await qCoro(r).waitForFinished();
    drain();

    const QString host = url.host();
    if (!writeError.isEmpty())
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(targetPath), writeError));
    if (r->error() == QNetworkReply::OperationCanceledError)
        throw FileError(QStringLiteral("The download from %1 timed out").arg(host));
    if (r->error() != QNetworkReply::NoError)
        throw FileError(QStringLiteral("The download from %1 failed: %2").arg(host, r->errorString()));
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        throw FileError(QStringLiteral("The download from %1 failed with status %2").arg(host).arg(status));
    if (isCutOff(*r, out.size()))
        throw FileError(QStringLiteral("The download from %1 did not arrive whole").arg(host));
    if (!out.commit())
        throw FileError(QStringLiteral("%1 cannot be written: %2").arg(shownName(targetPath), out.errorString()));
}

} // namespace orbel
