#pragma once

#include "loopback_http_server.h"

#include <QMap>

#include <optional>

namespace orbel::test {

// An in-memory stand-in for the Firebase Storage REST API v0 on loopback: uploads
// (POST /v0/b/{bucket}/o?name=...), object metadata (GET /v0/b/{bucket}/o/{encoded name}) with
// its downloadTokens, and media downloads (?alt=media&token=...), which need the download token
// instead of the Authorization header.
class StorageTestServer : public LoopbackHttpServer {
    Q_OBJECT
public:
    explicit StorageTestServer(QString bucket = QStringLiteral("demo-orbel.appspot.com"));

    struct StoredObject {
        QByteArray bytes;
        QByteArray contentType;
        QString downloadToken; // empty: the object has no download address
    };

    const QString &bucket() const { return m_bucket; }
    void putObject(const QString &name, const StoredObject &object) { m_objects.insert(name, object); }
    std::optional<StoredObject> object(const QString &name) const;

protected:
    HttpAnswer handle(const RecordedRequest &request) override;
    bool needsAuthorization(const RecordedRequest &request) const override;

private:
    QJsonObject metadata(const QString &name, const StoredObject &object) const;

    QString m_bucket;
    QMap<QString, StoredObject> m_objects;
    int m_generation = 0;
};

} // namespace orbel::test
