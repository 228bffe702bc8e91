#include "backend/files/cloud_storage.h"

#include "backend/files/object_path.h"
#include "backend/net/rest_error.h"

#include <QFile>
#include <QJsonDocument>
#include <QMimeDatabase>

namespace orbel {

namespace {

QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString defaultBaseUrl()
{
    const QString emulator = qEnvironmentVariable("FIREBASE_STORAGE_EMULATOR_HOST").trimmed();
    if (!emulator.isEmpty())
        return QStringLiteral("http://%1").arg(emulator);
    return QStringLiteral("https://firebasestorage.googleapis.com");
}

FileError errorFrom(const RestResponse &response, const QString &name)
{
    switch (response.outcome) {
    case RestResponse::Outcome::NoToken:
        return FileError(QStringLiteral("Sharing files needs a signed-in user. %1").arg(response.detail).trimmed());
    case RestResponse::Outcome::Timeout:
        return FileError(QStringLiteral("The file storage did not answer in time."));
    case RestResponse::Outcome::Network:
        return FileError(QStringLiteral("The file storage cannot be reached: %1").arg(response.detail));
    case RestResponse::Outcome::Refused:
        return FileError(QStringLiteral("The file storage's answer was not accepted. %1").arg(response.detail));
    case RestResponse::Outcome::Answered:
        break;
    }
    if (response.status == 404)
        return FileError(QStringLiteral("There is no shared file named %1").arg(name));
    const RestError error = parseRestError(response.body, response.status);
    if (!error.message.isEmpty())
        return FileError(error.message);
    return FileError(QStringLiteral("The file storage refused the request (HTTP %1).").arg(response.status));
}

} // namespace

CloudStorage::CloudStorage(QString bucket, TokenProvider tokens, QNetworkAccessManager *network,
                           CloudStorageOptions options)
    : m_client(network, std::move(tokens), "Firebase", options.rest), m_bucket(std::move(bucket)),
      m_baseUrl(options.baseUrl.isEmpty() ? defaultBaseUrl() : options.baseUrl), m_maxFileBytes(options.maxFileBytes)
{
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

QUrl CloudStorage::objectsUrl(const QByteArray &rest) const
{
    return QUrl::fromEncoded(m_baseUrl.toUtf8() + "/v0/b/" + encoded(m_bucket) + "/o" + rest, QUrl::StrictMode);
}

QString CloudStorage::addressFrom(const QJsonObject &metadata, const QString &objectPath) const
{
    // Several tokens come as one comma-separated text; any of them opens the object.
    const QString token =
        metadata.value(QLatin1StringView("downloadTokens")).toString().section(QLatin1Char(','), 0, 0);
    if (token.isEmpty())
        throw FileError(QStringLiteral("The shared file %1 has no download address.").arg(objectFileName(objectPath)));
    return objectsUrl('/' + encoded(objectPath) + "?alt=media&token=" + encoded(token)).toString(QUrl::FullyEncoded);
}

QCoro::Task<QJsonObject> CloudStorage::call(RestRequest request, QString name)
{
    const RestResponse response = co_await m_client.send(std::move(request));
    if (!response.succeeded())
        throw errorFrom(response, name);
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        throw FileError(QStringLiteral("The file storage sent an answer that cannot be read."));
    co_return json.object();
}

QCoro::Task<StoredFile> CloudStorage::upload(QString objectPath, QString localFile,
                                             std::function<void(const UploadProgress &)> onProgress)
{
    const QString name = objectFileName(objectPath);
    qint64 lastSent = 0;
    qint64 total = 0;
    const auto report = [&](qint64 sent, UploadProgress::State state) {
        lastSent = sent;
        if (onProgress)
            onProgress(UploadProgress{sent, total, state});
    };

    // The file is read as its bytes go out, never held whole: a large file neither doubles the
    // memory nor stalls the window while it is read.
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("The file %1 cannot be read.").arg(localFile));
    if (file.isSequential())
        throw FileError(QStringLiteral("The file %1 cannot be shared: it is not a regular file.").arg(localFile));
    total = file.size();
    if (total > m_maxFileBytes)
        throw FileError(QStringLiteral("The file %1 cannot be shared: it is larger than %2 MiB.")
                            .arg(name)
                            .arg(double(m_maxFileBytes) / (1024 * 1024)));

    RestRequest request{"POST", objectsUrl("?name=" + encoded(objectPath))};
    request.contentType = QMimeDatabase().mimeTypeForFileNameAndData(localFile, &file).name().toUtf8();
    if (!file.seek(0))
        throw FileError(QStringLiteral("The file %1 cannot be read.").arg(localFile));
    request.bodyDevice = &file;
    // Writing the same name again replaces the object, so a retry cannot leave a second copy;
    // still, once bytes of the file went out it is not sent again (the client's rule for bodies
    // read as they go).
    request.idempotent = true;
    request.onUploadProgress = [&](qint64 sent, qint64) {
        if (sent > 0)
            report(sent, UploadProgress::State::Running);
    };
    report(0, UploadProgress::State::Running);

    try {
        const QJsonObject metadata = co_await call(std::move(request), name);
        StoredFile stored{name, addressFrom(metadata, objectPath)};
        report(total, UploadProgress::State::Success);
        co_return stored;
    } catch (const FileError &) {
        report(lastSent, UploadProgress::State::Error);
        throw;
    }
}

QCoro::Task<QString> CloudStorage::downloadUrl(QString objectPath)
{
    const QString name = objectFileName(objectPath);
    const QJsonObject metadata = co_await call({"GET", objectsUrl('/' + encoded(objectPath))}, name);
    co_return addressFrom(metadata, objectPath);
}

} // namespace orbel
