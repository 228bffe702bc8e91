#include "backend/store/firestore_store.h"

#include "backend/net/rest_error.h"
#include "backend/store/firestore_codec.h"
#include "backend/store/path_check.h"
#include "model/paths.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

namespace orbel {

namespace {

using Code = StoreError::Code;

Code codeForStatus(const QString &status, int httpStatus)
{
    static const QHash<QString, Code> byStatus = {
        {QStringLiteral("NOT_FOUND"), Code::NotFound},
        {QStringLiteral("ALREADY_EXISTS"), Code::AlreadyExists},
        {QStringLiteral("INVALID_ARGUMENT"), Code::InvalidArgument},
        {QStringLiteral("FAILED_PRECONDITION"), Code::InvalidArgument},
        {QStringLiteral("PERMISSION_DENIED"), Code::PermissionDenied},
        {QStringLiteral("UNAUTHENTICATED"), Code::Unauthenticated},
        {QStringLiteral("UNAVAILABLE"), Code::Unavailable},
        {QStringLiteral("DEADLINE_EXCEEDED"), Code::Timeout},
    };
    if (const auto it = byStatus.constFind(status); it != byStatus.constEnd())
        return *it;
    switch (httpStatus) {
    case 400:
        return Code::InvalidArgument;
    case 401:
        return Code::Unauthenticated;
    case 403:
        return Code::PermissionDenied;
    case 404:
        return Code::NotFound;
    case 409:
        return Code::AlreadyExists;
    case 503:
        return Code::Unavailable;
    case 504:
        return Code::Timeout;
    default:
        return Code::Internal;
    }
}

StoreError errorFromAnswer(const RestError &error, int httpStatus)
{
    QString message = error.message;
    if (message.isEmpty())
        message = QStringLiteral("The cloud store refused the request (HTTP %1).").arg(httpStatus);
    return StoreError(codeForStatus(error.status, httpStatus), message);
}

StoreError errorFrom(const RestResponse &response)
{
    switch (response.outcome) {
    case RestResponse::Outcome::NoToken:
        return {Code::Unauthenticated,
                QStringLiteral("The cloud store needs a signed-in user. %1").arg(response.detail).trimmed()};
    case RestResponse::Outcome::Timeout:
        return {Code::Timeout, QStringLiteral("The cloud store did not answer in time.")};
    case RestResponse::Outcome::Network:
        return {Code::Network, QStringLiteral("The cloud store cannot be reached: %1").arg(response.detail)};
    case RestResponse::Outcome::Refused:
        return {Code::BadResponse,
                QStringLiteral("The cloud store's answer was not accepted. %1").arg(response.detail)};
    case RestResponse::Outcome::Answered:
        break;
    }
    return errorFromAnswer(parseRestError(response.body, response.status), response.status);
}

StoreError unreadable()
{
    return {Code::BadResponse, QStringLiteral("The cloud store sent an answer that cannot be read.")};
}

QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QByteArray jsonBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject equalityFilter(const QueryFilter &filter)
{
    return QJsonObject{{QStringLiteral("fieldFilter"),
                        QJsonObject{{QStringLiteral("field"),
                                     QJsonObject{{QStringLiteral("fieldPath"), firestore::fieldPath(filter.field)}}},
                                    {QStringLiteral("op"), QStringLiteral("EQUAL")},
                                    {QStringLiteral("value"), firestore::encodeValue(Value(*filter.value))}}}};
}

QJsonObject structuredQuery(const Query &query)
{
    QJsonObject out{{QStringLiteral("from"),
                     QJsonArray{QJsonObject{{QStringLiteral("collectionId"), paths::lastSegment(query.collection)}}}}};
    const QList<QueryFilter> filters = query.activeFilters();
    if (filters.size() == 1) {
        out.insert(QStringLiteral("where"), equalityFilter(filters.first()));
    } else if (filters.size() > 1) {
        QJsonArray all;
        for (const auto &filter : filters)
            all.append(equalityFilter(filter));
        out.insert(QStringLiteral("where"), QJsonObject{{QStringLiteral("compositeFilter"),
                                                         QJsonObject{{QStringLiteral("op"), QStringLiteral("AND")},
                                                                     {QStringLiteral("filters"), all}}}});
    }
    if (query.order != CreatedOrder::None) {
        const QString direction =
            query.order == CreatedOrder::Ascending ? QStringLiteral("ASCENDING") : QStringLiteral("DESCENDING");
        out.insert(QStringLiteral("orderBy"),
                   QJsonArray{QJsonObject{
                       {QStringLiteral("field"), QJsonObject{{QStringLiteral("fieldPath"), QStringLiteral("created")}}},
                       {QStringLiteral("direction"), direction}}});
    }
    return out;
}

QJsonObject commitWrite(const QString &root, const Write &write)
{
    const QString name = root + QLatin1Char('/') + write.path;
    if (write.kind == Write::Kind::Remove)
        return QJsonObject{{QStringLiteral("delete"), name}};
    QJsonObject out{
        {QStringLiteral("update"), QJsonObject{{QStringLiteral("name"), name},
                                               {QStringLiteral("fields"), firestore::encodeFields(write.fields)}}}};
    if (write.kind == Write::Kind::Update) {
        QJsonArray mask;
        for (const QString &key : write.fields.keys())
            mask.append(firestore::fieldPath(key));
        out.insert(QStringLiteral("updateMask"), QJsonObject{{QStringLiteral("fieldPaths"), mask}});
        out.insert(QStringLiteral("currentDocument"), QJsonObject{{QStringLiteral("exists"), true}});
    }
    return out;
}

QString defaultBaseUrl()
{
    const QString emulator = qEnvironmentVariable("FIRESTORE_EMULATOR_HOST").trimmed();
    if (!emulator.isEmpty())
        return QStringLiteral("http://%1/v1").arg(emulator);
    return QStringLiteral("https://firestore.googleapis.com/v1");
}

// The Listen stream's address from a URL: its host and port (443 for https, 80 for http), in
// plain text for http. Nothing for another scheme or a URL without a host.
std::optional<ListenEndpoint> listenEndpointOf(const QString &url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme();
    if (parsed.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    const bool plainText = scheme == QLatin1String("http");
    QString host = parsed.host();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    return ListenEndpoint{QStringLiteral("%1:%2").arg(host).arg(parsed.port(plainText ? 80 : 443)), plainText};
}

} // namespace

FirestoreStore::FirestoreStore(QString projectId, TokenProvider tokens, QNetworkAccessManager *network,
                               FirestoreOptions options)
    : m_client(network, tokens, "Bearer", options.rest), m_pageSize(qMax(1, options.pageSize)),
      m_listingDeadlineMs(qMax(0, options.listingDeadlineMs)),
      m_baseUrl(options.baseUrl.isEmpty() ? defaultBaseUrl() : options.baseUrl),
      m_root(QStringLiteral("projects/%1/databases/(default)/documents").arg(projectId)), m_tokens(tokens),
      m_listenOptions(options.listen)
{
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
    const QString listenUrl = options.listenUrl.isEmpty() ? m_baseUrl : options.listenUrl;
    m_listenEndpoint = listenEndpointOf(listenUrl).value_or(ListenEndpoint{});
}

FirestoreStore::~FirestoreStore() = default;

std::unique_ptr<DocumentWatch> FirestoreStore::watch(QString path)
{
    if (!m_watches) {
        const QString database = m_root.chopped(int(qstrlen("/documents")));
        m_watches = std::make_unique<FirestoreWatchHub>(m_listenEndpoint, database, m_tokens, m_listenOptions);
    }
    return m_watches->watch(path);
}

QUrl FirestoreStore::urlFor(const QString &path, QByteArrayView suffix, const QByteArray &query) const
{
    QByteArray address = m_baseUrl.toUtf8() + '/';
    const QStringList rootSegments = m_root.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < rootSegments.size(); ++i)
        address += (i ? "/" : "") + encoded(rootSegments[i]);
    if (!path.isEmpty()) {
        for (const QString &segment : path.split(QLatin1Char('/')))
            address += '/' + encoded(segment);
    }
    address += suffix;
    if (!query.isEmpty())
        address += '?' + query;
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

QCoro::Task<QJsonDocument> FirestoreStore::call(RestRequest request)
{
    const RestResponse response = co_await m_client.send(std::move(request));
    if (!response.succeeded())
        throw errorFrom(response);
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || json.isNull())
        throw unreadable();
    co_return json;
}

QCoro::Task<Document> FirestoreStore::get(QString path)
{
    checkDocumentPath(path);
    const QJsonDocument json = co_await call({"GET", urlFor(path)});
    auto document = firestore::decodeDocument(json.object());
    if (!document)
        throw unreadable();
    co_return std::move(*document);
}

QCoro::Task<QList<Document>> FirestoreStore::list(QString collection)
{
    checkCollectionPath(collection);
    const QDeadlineTimer deadline(m_listingDeadlineMs);
    const auto outOfTime = [&] {
        return StoreError(Code::Timeout, QStringLiteral("The listing of %1 did not finish within %2 s.")
                                             .arg(collection)
                                             .arg(m_listingDeadlineMs / 1000.0));
    };
    QList<Document> out;
    // Every token sent so far: a service that leads back to any of them (A, B, A, ...) would keep
    // the listing going for ever.
    QSet<QString> sent;
    QString pageToken;
    for (;;) {
        QByteArray query = "pageSize=" + QByteArray::number(m_pageSize);
        if (!pageToken.isEmpty())
            query += "&pageToken=" + encoded(pageToken);
        RestRequest request{"GET", urlFor(collection, {}, query)};
        request.deadline = deadline;
        QJsonDocument json;
        try {
            json = co_await call(std::move(request));
        } catch (const StoreError &e) {
            if (e.code() == Code::Timeout && deadline.hasExpired())
                throw outOfTime();
            throw;
        }
        if (!json.isObject())
            throw unreadable();
        const QJsonObject page = json.object();
        firestore::appendDocuments(page.value(QLatin1StringView("documents")).toArray(), out);
        const QString next = page.value(QLatin1StringView("nextPageToken")).toString();
        if (next.isEmpty())
            co_return out;
        if (sent.contains(next))
            throw StoreError(Code::BadResponse,
                             QStringLiteral("The cloud store's listing of %1 led back to a page it had already sent.")
                                 .arg(collection));
        if (deadline.hasExpired())
            throw outOfTime();
        sent.insert(next);
        pageToken = next;
    }
}

QCoro::Task<QList<Document>> FirestoreStore::query(Query query)
{
    checkCollectionPath(query.collection);
    const QString parent = paths::parentCollection(query.collection);
    const QJsonObject body{{QStringLiteral("structuredQuery"), structuredQuery(query)}};
    RestRequest request{"POST", urlFor(parent, ":runQuery"), jsonBody(body)};
    const QJsonDocument json = co_await call(std::move(request));
    if (!json.isArray())
        throw unreadable();
    QList<Document> out;
    const QJsonArray results = json.array();
    out.reserve(results.size());
    for (const QJsonValue &entry : results) {
        const QJsonObject result = entry.toObject();
        // The answer is a stream: a failure after some results comes as an element of its own.
        if (const auto error = result.constFind(QLatin1StringView("error")); error != result.constEnd())
            throw errorFromAnswer(restErrorFrom(error->toObject(), 500), 500);
        const auto document = result.constFind(QLatin1StringView("document"));
        if (document == result.constEnd())
            continue;
        if (auto decoded = firestore::decodeDocument(document->toObject()))
            out.append(std::move(*decoded));
    }
    co_return out;
}

QCoro::Task<QString> FirestoreStore::add(QString collection, Fields fields)
{
    checkCollectionPath(collection);
    const QJsonObject body{{QStringLiteral("fields"), firestore::encodeFields(fields)}};
    RestRequest request{"POST", urlFor(collection), jsonBody(body)};
    // Sent again after an unclear failure, an add could store the document twice.
    request.idempotent = false;
    const QJsonDocument json = co_await call(std::move(request));
    const auto document = firestore::decodeDocument(json.object());
    if (!document)
        throw unreadable();
    co_return document->id();
}

QCoro::Task<void> FirestoreStore::set(QString path, Fields fields)
{
    checkDocumentPath(path);
    const QJsonObject body{{QStringLiteral("fields"), firestore::encodeFields(fields)}};
    const QJsonDocument json = co_await call({"PATCH", urlFor(path), jsonBody(body)});
    if (!json.isObject())
        throw unreadable();
}

QCoro::Task<void> FirestoreStore::update(QString path, Fields fields)
{
    checkDocumentPath(path);
    // Without a mask the service would replace the whole document by an empty one; writing no
    // field only has to find the document.
    if (fields.isEmpty()) {
        co_await get(path);
        co_return;
    }
    QByteArray query;
    for (const QString &key : fields.keys())
        query += "updateMask.fieldPaths=" + encoded(firestore::fieldPath(key)) + '&';
    query += "currentDocument.exists=true";
    const QJsonObject body{{QStringLiteral("fields"), firestore::encodeFields(fields)}};
    const QJsonDocument json = co_await call({"PATCH", urlFor(path, {}, query), jsonBody(body)});
    if (!json.isObject())
        throw unreadable();
}

QCoro::Task<void> FirestoreStore::remove(QString path)
{
    checkDocumentPath(path);
    const QJsonDocument json = co_await call({"DELETE", urlFor(path)});
    if (!json.isObject())
        throw unreadable();
}

QCoro::Task<void> FirestoreStore::commit(QList<Write> writes)
{
    checkCommit(writes);
    if (writes.isEmpty())
        co_return;
    QJsonArray all;
    for (const Write &write : writes)
        all.append(commitWrite(m_root, write));
    const QJsonObject body{{QStringLiteral("writes"), all}};
    const QJsonDocument json = co_await call({"POST", urlFor({}, ":commit"), jsonBody(body)});
    if (!json.isObject())
        throw unreadable();
}

} // namespace orbel
