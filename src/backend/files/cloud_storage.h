#pragma once

#include "backend/files/file_storage.h"
#include "backend/net/rest_client.h"

#include <QJsonObject>
#include <QUrl>

class QNetworkAccessManager;

namespace orbel {

struct CloudStorageOptions {
    RestOptions rest;
    // The service's address ("http://127.0.0.1:9199"). Empty: FIREBASE_STORAGE_EMULATOR_HOST when
    // set, else the public service.
    QString baseUrl;
    // The largest file shared; cloud/storage.rules refuses a larger one, so it is not sent at all.
    qint64 maxFileBytes = 100 * 1024 * 1024;
};

// Shared files in Cloud Storage for Firebase (its REST API v0), on behalf of the signed-in user:
// requests carry "Authorization: Firebase <identity token>", so the storage rules apply. An
// object's download address is the public media address with the object's download token.
class CloudStorage final : public FileStorage {
public:
    CloudStorage(QString bucket, TokenProvider tokens, QNetworkAccessManager *network = nullptr,
                 CloudStorageOptions options = {});

    const QString &baseUrl() const { return m_baseUrl; }

    // Reports progress while the bytes go out, then Success (or Error before throwing).
    QCoro::Task<StoredFile> upload(QString objectPath, QString localFile,
                                   std::function<void(const UploadProgress &)> onProgress) override;
    QCoro::Task<QString> downloadUrl(QString objectPath) override;

private:
    // ".../v0/b/{bucket}/o" followed by `rest` (already encoded).
    QUrl objectsUrl(const QByteArray &rest) const;
    // The download address named by an object's metadata; throws FileError without a token.
    QString addressFrom(const QJsonObject &metadata, const QString &objectPath) const;
    QCoro::Task<QJsonObject> call(RestRequest request, QString name);

    RestClient m_client;
    QString m_bucket;
    QString m_baseUrl;
    qint64 m_maxFileBytes;
};

} // namespace orbel
