#include "storage_test_server.h"

#include <QJsonObject>
#include <QUrl>
#include <QUuid>

namespace orbel::test {

StorageTestServer::StorageTestServer(QString bucket) : LoopbackHttpServer("Firebase"), m_bucket(std::move(bucket)) {}

std::optional<StorageTestServer::StoredObject> StorageTestServer::object(const QString &name) const
{
    const auto it = m_objects.constFind(name);
    if (it == m_objects.constEnd())
        return std::nullopt;
    return *it;
}

bool StorageTestServer::needsAuthorization(const RecordedRequest &request) const
{
    return request.queryValue(QStringLiteral("alt")) != QLatin1String("media");
}

QJsonObject StorageTestServer::metadata(const QString &name, const StoredObject &object) const
{
    QJsonObject out{{QStringLiteral("name"), name},
                    {QStringLiteral("bucket"), m_bucket},
                    {QStringLiteral("generation"), QString::number(1700000000000000 + m_generation)},
                    {QStringLiteral("metageneration"), QStringLiteral("1")},
                    {QStringLiteral("contentType"), QString::fromUtf8(object.contentType)},
                    {QStringLiteral("size"), QString::number(object.bytes.size())},
                    {QStringLiteral("contentEncoding"), QStringLiteral("identity")}};
    if (!object.downloadToken.isEmpty())
        out.insert(QStringLiteral("downloadTokens"), object.downloadToken);
    return out;
}

HttpAnswer StorageTestServer::handle(const RecordedRequest &request)
{
    // The object name is one path segment, its "/" sent as %2F: split before decoding.
    const QList<QByteArray> raw = request.rawPath.split('/');
    if (raw.size() < 5 || !raw[0].isEmpty() || raw[1] != "v0" || raw[2] != "b" || raw[4] != "o" || raw.size() > 6)
        return HttpAnswer::error(404, QString(), QStringLiteral("Not Found."));
    if (QUrl::fromPercentEncoding(raw[3]) != m_bucket)
        return HttpAnswer::error(404, QString(), QStringLiteral("The bucket does not exist."));

    if (raw.size() == 5) {
        if (request.method != "POST")
            return HttpAnswer::error(400, QString(), QStringLiteral("Listing is not served here."));
        const QString name = request.queryValue(QStringLiteral("name"));
        if (name.isEmpty())
            return HttpAnswer::error(400, QString(), QStringLiteral("Invalid request. An object name is needed."));
        // Every upload makes a new generation with a new download token.
        ++m_generation;
        StoredObject stored{request.body, request.header("content-type"),
                            QUuid::createUuid().toString(QUuid::WithoutBraces)};
        m_objects.insert(name, stored);
        return HttpAnswer::json(QJsonDocument(metadata(name, stored)));
    }

    const QString name = QUrl::fromPercentEncoding(raw[5]);
    const auto it = m_objects.constFind(name);
    if (request.method != "GET")
        return HttpAnswer::error(400, QString(), QStringLiteral("Only GET is served on an object."));
    if (it == m_objects.constEnd())
        return HttpAnswer::error(404, QString(), QStringLiteral("Not Found.  Could not get object"));
    if (request.queryValue(QStringLiteral("alt")) == QLatin1String("media")) {
        if (it->downloadToken.isEmpty() || request.queryValue(QStringLiteral("token")) != it->downloadToken)
            return HttpAnswer::error(403, QString(), QStringLiteral("Permission denied."));
        return {200, it->bytes, it->contentType};
    }
    return HttpAnswer::json(QJsonDocument(metadata(name, *it)));
}

} // namespace orbel::test
