#include "firestore_test_server.h"

#include "firestore_listen_service.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <variant>

namespace orbel::test {

namespace {

using Error = std::optional<QString>;

HttpAnswer invalid(const QString &message)
{
    return HttpAnswer::error(400, QStringLiteral("INVALID_ARGUMENT"), message);
}

// (seconds, nanoseconds) of an RFC 3339 date-time, read the way the service reads it.
std::optional<std::pair<qint64, int>> timestampKey(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)(?:\.(\d{1,9}))?(Z|[+-]\d\d:\d\d)$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDateTime dateTime = QDateTime::fromString(match.captured(1) + match.captured(3), Qt::ISODate);
    if (!dateTime.isValid())
        return std::nullopt;
    const QString fraction = match.captured(2).leftJustified(9, QLatin1Char('0'));
    return std::pair<qint64, int>{dateTime.toSecsSinceEpoch(), fraction.toInt()};
}

const QStringList &valueKinds()
{
    static const QStringList kinds = {
        QStringLiteral("nullValue"),   QStringLiteral("booleanValue"),   QStringLiteral("integerValue"),
        QStringLiteral("doubleValue"), QStringLiteral("timestampValue"), QStringLiteral("stringValue"),
        QStringLiteral("bytesValue"),  QStringLiteral("referenceValue"), QStringLiteral("geoPointValue"),
        QStringLiteral("arrayValue"),  QStringLiteral("mapValue")};
    return kinds;
}

Error checkValue(const QJsonValue &json, const QString &where)
{
    const QJsonObject value = json.toObject();
    if (!json.isObject() || value.size() != 1 || !valueKinds().contains(value.begin().key()))
        return QStringLiteral("Invalid value at '%1': a value needs exactly one kind.").arg(where);
    const QString kind = value.begin().key();
    const QJsonValue inner = value.begin().value();
    bool ok = true;
    if (kind == QLatin1String("nullValue"))
        ok = inner.isNull() || inner.toString() == QLatin1String("NULL_VALUE");
    else if (kind == QLatin1String("booleanValue"))
        ok = inner.isBool();
    else if (kind == QLatin1String("integerValue")) {
        static const QRegularExpression decimal(QStringLiteral(R"(^-?\d+$)"));
        inner.toString().toLongLong(&ok);
        ok = (ok && decimal.match(inner.toString()).hasMatch())
             || (inner.isDouble() && inner.toDouble() == qint64(inner.toDouble()));
    } else if (kind == QLatin1String("doubleValue"))
        ok = inner.isDouble() || inner.isString();
    else if (kind == QLatin1String("timestampValue"))
        ok = inner.isString() && timestampKey(inner.toString()).has_value();
    else if (kind == QLatin1String("geoPointValue") || kind == QLatin1String("arrayValue")
             || kind == QLatin1String("mapValue"))
        ok = inner.isObject();
    else
        ok = inner.isString();
    if (!ok)
        return QStringLiteral("Invalid value at '%1.%2'.").arg(where, kind);
    return std::nullopt;
}

Error checkFields(const QJsonObject &fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key().isEmpty())
            return QStringLiteral("Invalid field name: an empty name.");
        if (auto error = checkValue(*it, QStringLiteral("document.fields[%1].value").arg(it.key())))
            return error;
    }
    return std::nullopt;
}

// The "fields" of a write's body, or the answer that refuses the body.
std::variant<QJsonObject, HttpAnswer> writtenFields(const RecordedRequest &request)
{
    const QJsonDocument body = request.json();
    if (!body.isObject())
        return invalid(QStringLiteral("Invalid JSON payload received."));
    QJsonObject fields = body.object().value(QLatin1String("fields")).toObject();
    if (auto error = checkFields(fields))
        return invalid(*error);
    return fields;
}

int kindRank(const QJsonObject &value)
{
    const QString kind = value.begin().key();
    if (kind == QLatin1String("nullValue"))
        return 0;
    if (kind == QLatin1String("booleanValue"))
        return 1;
    if (kind == QLatin1String("integerValue") || kind == QLatin1String("doubleValue"))
        return 2;
    if (kind == QLatin1String("timestampValue"))
        return 3;
    if (kind == QLatin1String("stringValue"))
        return 4;
    if (kind == QLatin1String("bytesValue"))
        return 5;
    if (kind == QLatin1String("referenceValue"))
        return 6;
    if (kind == QLatin1String("geoPointValue"))
        return 7;
    if (kind == QLatin1String("arrayValue"))
        return 8;
    return 9;
}

template<typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The service's order: null < booleans < numbers < timestamps < strings (by UTF-8 bytes) <
// bytes < references < geo points < arrays < maps.
int compareValues(const QJsonObject &a, const QJsonObject &b)
{
    const int ra = kindRank(a), rb = kindRank(b);
    if (ra != rb)
        return threeWay(ra, rb);
    const QJsonValue va = a.begin().value(), vb = b.begin().value();
    switch (ra) {
    case 0:
        return 0;
    case 1:
        return threeWay(va.toBool(), vb.toBool());
    case 2: {
        const bool ia = a.contains(QLatin1String("integerValue")), ib = b.contains(QLatin1String("integerValue"));
        if (ia && ib)
            return threeWay(va.toString().toLongLong(), vb.toString().toLongLong());
        const auto number = [](const QJsonValue &v, bool integer) {
            return integer ? (long double)v.toString().toLongLong() : (long double)v.toDouble();
        };
        return threeWay(number(va, ia), number(vb, ib));
    }
    case 3:
        return threeWay(timestampKey(va.toString()).value_or(std::pair<qint64, int>{}),
                        timestampKey(vb.toString()).value_or(std::pair<qint64, int>{}));
    case 4:
        return threeWay(va.toString().toUtf8(), vb.toString().toUtf8());
    default:
        return threeWay(QJsonDocument(a).toJson(), QJsonDocument(b).toJson());
    }
}

QString unquoteFieldPath(const QString &path)
{
    if (!path.startsWith(QLatin1Char('`')))
        return path;
    QString out;
    for (qsizetype i = 1; i + 1 < path.size(); ++i) {
        if (path[i] == QLatin1Char('\\') && i + 2 < path.size())
            ++i;
        out += path[i];
    }
    return out;
}

QString newId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < 20; ++i)
        id += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return id;
}

struct EqualityFilter {
    QString field;
    QJsonObject value;
};

// Reads a "where" of one EQUAL field filter or an AND of them.
Error readFilters(const QJsonObject &where, QList<EqualityFilter> &out)
{
    if (where.contains(QLatin1String("fieldFilter"))) {
        const QJsonObject filter = where.value(QLatin1String("fieldFilter")).toObject();
        const QString field =
            filter.value(QLatin1String("field")).toObject().value(QLatin1String("fieldPath")).toString();
        if (field.isEmpty())
            return QStringLiteral("A field filter needs a field path.");
        if (filter.value(QLatin1String("op")).toString() != QLatin1String("EQUAL"))
            return QStringLiteral("Only EQUAL field filters are served here.");
        if (auto error =
                checkValue(filter.value(QLatin1String("value")), QStringLiteral("structured_query.where.value")))
            return error;
        out.append({unquoteFieldPath(field), filter.value(QLatin1String("value")).toObject()});
        return std::nullopt;
    }
    if (where.contains(QLatin1String("compositeFilter"))) {
        const QJsonObject composite = where.value(QLatin1String("compositeFilter")).toObject();
        if (composite.value(QLatin1String("op")).toString() != QLatin1String("AND"))
            return QStringLiteral("Only AND composite filters are served here.");
        const QJsonArray filters = composite.value(QLatin1String("filters")).toArray();
        if (filters.isEmpty())
            return QStringLiteral("A composite filter needs at least one filter.");
        for (const QJsonValue &filter : filters)
            if (auto error = readFilters(filter.toObject(), out))
                return error;
        return std::nullopt;
    }
    return QStringLiteral("Unknown filter type.");
}

} // namespace

FirestoreTestServer::FirestoreTestServer(QString projectId, const QHostAddress &address)
    : LoopbackHttpServer("Bearer", address), m_projectId(std::move(projectId))
{
    m_listen = std::make_unique<FirestoreListenService>(*this);
}

FirestoreTestServer::~FirestoreTestServer()
{
    m_listen.reset();
}

QString FirestoreTestServer::listenUrl() const
{
    return m_listen->url();
}

void FirestoreTestServer::store(const QString &path, std::optional<Stored> stored)
{
    std::lock_guard lock(m_lock);
    if (stored)
        m_documents.insert(path, std::move(*stored));
    else if (!m_documents.remove(path))
        return; // nothing was there: nothing changed
    m_writtenAt.insert(path, ++m_seq);
    if (m_listen)
        m_listen->written(path);
}

QString FirestoreTestServer::root() const
{
    return QStringLiteral("projects/%1/databases/(default)/documents").arg(m_projectId);
}

QString FirestoreTestServer::resourceName(const QString &path) const
{
    return root() + QLatin1Char('/') + path;
}

QString FirestoreTestServer::now()
{
    // Distinct, rising times, as the service's commit times are.
    ++m_clock;
    return QDateTime::fromSecsSinceEpoch(1700000000 + m_clock / 1000000, QTimeZone::utc())
               .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
           + QStringLiteral(".%1Z").arg(m_clock % 1000000, 6, 10, QLatin1Char('0'));
}

void FirestoreTestServer::putDocument(const QString &path, const QJsonObject &fields)
{
    const QString time = now();
    store(path, Stored{fields, time, time});
}

void FirestoreTestServer::removeDocument(const QString &path)
{
    store(path, std::nullopt);
}

std::optional<QJsonObject> FirestoreTestServer::fieldsAt(const QString &path) const
{
    const auto it = m_documents.constFind(path);
    if (it == m_documents.constEnd())
        return std::nullopt;
    return it->fields;
}

QJsonObject FirestoreTestServer::documentJson(const QString &path, const Stored &stored) const
{
    QJsonObject out{{QStringLiteral("name"), resourceName(path)},
                    {QStringLiteral("createTime"), stored.createTime},
                    {QStringLiteral("updateTime"), stored.updateTime}};
    if (!stored.fields.isEmpty()) // the service leaves out an empty field map
        out.insert(QStringLiteral("fields"), stored.fields);
    return out;
}

HttpAnswer FirestoreTestServer::handle(const RecordedRequest &request)
{
    // /v1/projects/{project}/databases/(default)/documents[/{path}][:runQuery]
    QByteArray raw = request.rawPath;
    if (QUrl::fromPercentEncoding(raw) == QStringLiteral("/v1/") + root() + QStringLiteral(":commit")) {
        if (request.method != "POST")
            return invalid(QStringLiteral("commit takes POST."));
        return commit(request);
    }
    bool isQuery = false;
    if (raw.endsWith(":runQuery")) {
        isQuery = true;
        raw.chop(int(qstrlen(":runQuery")));
    }
    QStringList segments;
    for (const QByteArray &segment : raw.split('/'))
        segments.append(QUrl::fromPercentEncoding(segment));
    if (segments.size() < 7 || !segments[0].isEmpty() || segments[1] != QLatin1String("v1")
        || segments[2] != QLatin1String("projects") || segments[4] != QLatin1String("databases")
        || segments[6] != QLatin1String("documents"))
        return HttpAnswer::error(404, QString(), QStringLiteral("Not Found"));
    if (segments[3] != m_projectId || segments[5] != QLatin1String("(default)"))
        return HttpAnswer::error(404, QStringLiteral("NOT_FOUND"),
                                 QStringLiteral("The database %1 does not exist.").arg(segments[5]));
    const QStringList pathSegments = segments.mid(7);
    for (const QString &segment : pathSegments)
        if (segment.isEmpty() || segment.contains(QLatin1Char('/')) || segment == QLatin1String("..")
            || segment == QLatin1String("."))
            return invalid(QStringLiteral("Invalid resource name segment \"%1\".").arg(segment));
    const QString path = pathSegments.join(QLatin1Char('/'));
    const bool isDocument = !pathSegments.isEmpty() && pathSegments.size() % 2 == 0;
    const bool isCollection = pathSegments.size() % 2 == 1;

    if (isQuery) {
        if (request.method != "POST" || isCollection)
            return invalid(QStringLiteral("runQuery takes POST on a document or the root."));
        return runQuery(path, request);
    }
    if (request.method == "GET" && isDocument)
        return getDocument(path);
    if (request.method == "GET" && isCollection)
        return listDocuments(path, request);
    if (request.method == "POST" && isCollection)
        return createDocument(path, request);
    if (request.method == "PATCH" && isDocument)
        return patchDocument(path, request);
    if (request.method == "DELETE" && isDocument)
        return deleteDocument(path);
    return invalid(QStringLiteral("%1 is not served on \"%2\".").arg(QString::fromLatin1(request.method), path));
}

HttpAnswer FirestoreTestServer::getDocument(const QString &path)
{
    const auto it = m_documents.constFind(path);
    if (it == m_documents.constEnd())
        return HttpAnswer::error(404, QStringLiteral("NOT_FOUND"),
                                 QStringLiteral("Document \"%1\" not found.").arg(resourceName(path)));
    return HttpAnswer::json(QJsonDocument(documentJson(path, *it)));
}

HttpAnswer FirestoreTestServer::listDocuments(const QString &collection, const RecordedRequest &request)
{
    int pageSize = maxPageSize;
    if (request.query.hasQueryItem(QStringLiteral("pageSize"))) {
        bool ok = false;
        pageSize = request.queryValue(QStringLiteral("pageSize")).toInt(&ok);
        if (!ok || pageSize < 0)
            return invalid(QStringLiteral("Invalid pageSize."));
        if (pageSize == 0 || pageSize > maxPageSize)
            pageSize = maxPageSize;
    }
    const QString prefix = collection + QLatin1Char('/');
    auto it = m_documents.lowerBound(prefix);
    const QString token = request.formQueryValue("pageToken");
    if (!token.isEmpty()) {
        if (!pageTokens.contains(token))
            return invalid(QStringLiteral("Invalid page token."));
    }
    if (!token.isEmpty() && !m_loopPages) {
        const QString after = QString::fromUtf8(QByteArray::fromBase64(token.section(QLatin1Char('&'), 1).toLatin1()));
        if (!after.startsWith(prefix))
            return invalid(QStringLiteral("Invalid page token."));
        it = m_documents.upperBound(after);
    }
    QJsonArray documents;
    QString last;
    bool more = false;
    for (; it != m_documents.end() && it.key().startsWith(prefix); ++it) {
        if (it.key().indexOf(QLatin1Char('/'), prefix.size()) >= 0)
            continue; // a document of a sub-collection
        if (documents.size() == pageSize) {
            more = true;
            break;
        }
        documents.append(documentJson(it.key(), *it));
        last = it.key();
    }
    QJsonObject page;
    if (!documents.isEmpty())
        page.insert(QStringLiteral("documents"), documents);
    if (m_loopPages) {
        const qsizetype turn = m_loopedPages++;
        const QString next =
            m_pageCycle.isEmpty() ? QStringLiteral("loop+/=&%1").arg(turn) : m_pageCycle.at(turn % m_pageCycle.size());
        pageTokens.append(next);
        page.insert(QStringLiteral("nextPageToken"), next);
    } else if (more) {
        // "+/=" up front, then '&' and the last id in standard Base64, padded.
        const QString next = QStringLiteral("p+/=&") + QString::fromLatin1(last.toUtf8().toBase64());
        pageTokens.append(next);
        page.insert(QStringLiteral("nextPageToken"), next);
    }
    return HttpAnswer::json(QJsonDocument(page));
}

HttpAnswer FirestoreTestServer::runQuery(const QString &parent, const RecordedRequest &request)
{
    const QJsonDocument body = request.json();
    const QJsonObject query = body.object().value(QLatin1String("structuredQuery")).toObject();
    if (!body.isObject() || query.isEmpty())
        return invalid(QStringLiteral("Invalid JSON payload received: a structuredQuery is needed."));
    const QJsonArray from = query.value(QLatin1String("from")).toArray();
    const QString collectionId = from.first().toObject().value(QLatin1String("collectionId")).toString();
    if (from.size() != 1 || collectionId.isEmpty()
        || from.first().toObject().value(QLatin1String("allDescendants")).toBool())
        return invalid(QStringLiteral("A query reads from exactly one collection."));
    const QString collection = parent.isEmpty() ? collectionId : parent + QLatin1Char('/') + collectionId;

    QList<EqualityFilter> filters;
    if (query.contains(QLatin1String("where")))
        if (auto error = readFilters(query.value(QLatin1String("where")).toObject(), filters))
            return invalid(*error);

    struct Order {
        QString field;
        bool descending;
    };
    QList<Order> orders;
    for (const QJsonValue &entry : query.value(QLatin1String("orderBy")).toArray()) {
        const QJsonObject order = entry.toObject();
        const QString field =
            order.value(QLatin1String("field")).toObject().value(QLatin1String("fieldPath")).toString();
        const QString direction = order.value(QLatin1String("direction")).toString(QStringLiteral("ASCENDING"));
        if (field.isEmpty() || (direction != QLatin1String("ASCENDING") && direction != QLatin1String("DESCENDING")))
            return invalid(QStringLiteral("Invalid orderBy."));
        orders.append({unquoteFieldPath(field), direction == QLatin1String("DESCENDING")});
    }

    QList<QString> matches;
    const QString prefix = collection + QLatin1Char('/');
    for (auto it = m_documents.lowerBound(prefix); it != m_documents.end() && it.key().startsWith(prefix); ++it) {
        if (it.key().indexOf(QLatin1Char('/'), prefix.size()) >= 0)
            continue;
        const QJsonObject &fields = it->fields;
        const bool kept = std::all_of(filters.begin(), filters.end(), [&](const EqualityFilter &f) {
            return fields.contains(f.field) && kindRank(fields.value(f.field).toObject()) == kindRank(f.value)
                   && compareValues(fields.value(f.field).toObject(), f.value) == 0;
        });
        // Ordering by a field leaves out the documents without it.
        const bool ordered =
            std::all_of(orders.begin(), orders.end(), [&](const Order &o) { return fields.contains(o.field); });
        if (kept && ordered)
            matches.append(it.key());
    }
    const bool lastDescending = !orders.isEmpty() && orders.last().descending;
    std::stable_sort(matches.begin(), matches.end(), [&](const QString &a, const QString &b) {
        for (const Order &o : orders) {
            const int c = compareValues(std::as_const(m_documents)[a].fields.value(o.field).toObject(),
                                        std::as_const(m_documents)[b].fields.value(o.field).toObject());
            if (c != 0)
                return o.descending ? c > 0 : c < 0;
        }
        return lastDescending ? b < a : a < b; // then by name, in the last order's direction
    });
    if (query.contains(QLatin1String("limit")))
        matches = matches.mid(0, query.value(QLatin1String("limit")).toInt());

    QJsonArray results;
    const QString readTime = now();
    for (const QString &path : matches)
        results.append(QJsonObject{{QStringLiteral("document"), documentJson(path, std::as_const(m_documents)[path])},
                                   {QStringLiteral("readTime"), readTime}});
    if (results.isEmpty())
        results.append(QJsonObject{{QStringLiteral("readTime"), readTime}});
    return HttpAnswer::json(QJsonDocument(results));
}

HttpAnswer FirestoreTestServer::createDocument(const QString &collection, const RecordedRequest &request)
{
    auto written = writtenFields(request);
    if (auto *refused = std::get_if<HttpAnswer>(&written))
        return *refused;
    const QJsonObject fields = std::get<QJsonObject>(std::move(written));
    QString id = request.queryValue(QStringLiteral("documentId"));
    if (id.isEmpty())
        id = newId();
    const QString path = collection + QLatin1Char('/') + id;
    if (m_documents.contains(path))
        return HttpAnswer::error(409, QStringLiteral("ALREADY_EXISTS"),
                                 QStringLiteral("Document already exists: %1").arg(resourceName(path)));
    putDocument(path, fields);
    return HttpAnswer::json(QJsonDocument(documentJson(path, std::as_const(m_documents)[path])));
}

HttpAnswer FirestoreTestServer::patchDocument(const QString &path, const RecordedRequest &request)
{
    auto written = writtenFields(request);
    if (auto *refused = std::get_if<HttpAnswer>(&written))
        return *refused;
    const QJsonObject fields = std::get<QJsonObject>(std::move(written));

    const bool exists = m_documents.contains(path);
    const QString precondition = request.queryValue(QStringLiteral("currentDocument.exists"));
    if (precondition == QLatin1String("true") && !exists)
        return HttpAnswer::error(404, QStringLiteral("NOT_FOUND"),
                                 QStringLiteral("No document to update: %1").arg(resourceName(path)));
    if (precondition == QLatin1String("false") && exists)
        return HttpAnswer::error(409, QStringLiteral("ALREADY_EXISTS"),
                                 QStringLiteral("Document already exists: %1").arg(resourceName(path)));

    const QString time = now();
    Stored stored = exists ? std::as_const(m_documents)[path] : Stored{{}, time, time};
    stored.updateTime = time;
    const QStringList mask = request.queryValues(QStringLiteral("updateMask.fieldPaths"));
    if (mask.isEmpty()) {
        stored.fields = fields;
    } else {
        for (const QString &quoted : mask) {
            const QString field = unquoteFieldPath(quoted);
            if (fields.contains(field))
                stored.fields.insert(field, fields.value(field));
            else
                stored.fields.remove(field); // in the mask but not in the body: deleted
        }
    }
    store(path, stored);
    return HttpAnswer::json(QJsonDocument(documentJson(path, stored)));
}

HttpAnswer FirestoreTestServer::deleteDocument(const QString &path)
{
    store(path, std::nullopt);
    return HttpAnswer::json(QJsonDocument(QJsonObject()));
}

std::optional<QString> FirestoreTestServer::documentPathOf(const QString &name) const
{
    const QString prefix = root() + QLatin1Char('/');
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QStringList segments = name.mid(prefix.size()).split(QLatin1Char('/'));
    if (segments.size() % 2 != 0)
        return std::nullopt;
    for (const QString &segment : segments)
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    return segments.join(QLatin1Char('/'));
}

HttpAnswer FirestoreTestServer::commit(const RecordedRequest &request)
{
    const QJsonDocument body = request.json();
    if (!body.isObject())
        return invalid(QStringLiteral("Invalid JSON payload received."));
    const QJsonArray writes = body.object().value(QLatin1String("writes")).toArray();
    if (writes.size() > 500)
        return invalid(QStringLiteral("A maximum of 500 writes allowed per request"));
    // Every write goes to a copy, which replaces the documents only when all have gone through.
    QMap<QString, Stored> after = m_documents;
    const QString time = now();
    QJsonArray results;
    for (const QJsonValue &entry : writes) {
        const QJsonObject write = entry.toObject();
        if (write.contains(QLatin1String("delete"))) {
            const auto path = documentPathOf(write.value(QLatin1String("delete")).toString());
            if (!path)
                return invalid(QStringLiteral("Invalid resource name in a delete write."));
            after.remove(*path);
            results.append(QJsonObject{});
            continue;
        }
        const QJsonObject update = write.value(QLatin1String("update")).toObject();
        const auto path = documentPathOf(update.value(QLatin1String("name")).toString());
        if (!path)
            return invalid(QStringLiteral("A write needs \"update\" with a valid name, or \"delete\"."));
        const QJsonObject fields = update.value(QLatin1String("fields")).toObject();
        if (auto error = checkFields(fields))
            return invalid(*error);
        const bool exists = after.contains(*path);
        const QJsonValue precondition =
            write.value(QLatin1String("currentDocument")).toObject().value(QLatin1String("exists"));
        if (precondition.isBool() && precondition.toBool() && !exists)
            return HttpAnswer::error(404, QStringLiteral("NOT_FOUND"),
                                     QStringLiteral("No document to update: %1").arg(resourceName(*path)));
        if (precondition.isBool() && !precondition.toBool() && exists)
            return HttpAnswer::error(409, QStringLiteral("ALREADY_EXISTS"),
                                     QStringLiteral("Document already exists: %1").arg(resourceName(*path)));
        Stored stored = exists ? after[*path] : Stored{{}, time, time};
        stored.updateTime = time;
        if (!write.contains(QLatin1String("updateMask"))) {
            stored.fields = fields;
        } else {
            for (const QJsonValue &quoted :
                 write.value(QLatin1String("updateMask")).toObject().value(QLatin1String("fieldPaths")).toArray()) {
                const QString field = unquoteFieldPath(quoted.toString());
                if (fields.contains(field))
                    stored.fields.insert(field, fields.value(field));
                else
                    stored.fields.remove(field);
            }
        }
        after.insert(*path, stored);
        results.append(QJsonObject{{QStringLiteral("updateTime"), time}});
    }
    m_documents = std::move(after);
    return HttpAnswer::json(
        QJsonDocument(QJsonObject{{QStringLiteral("writeResults"), results}, {QStringLiteral("commitTime"), time}}));
}

namespace {

QJsonValue addUnknownKinds(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &entry : value.toArray())
            out.append(addUnknownKinds(entry));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        *it = addUnknownKinds(*it);
    if (object.value(QLatin1String("name")).toString().contains(QLatin1String("/documents/"))) {
        QJsonObject fields = object.value(QLatin1String("fields")).toObject();
        fields.insert(QStringLiteral("place"),
                      QJsonObject{{QStringLiteral("geoPointValue"), QJsonObject{{QStringLiteral("latitude"), 48.1},
                                                                                {QStringLiteral("longitude"), 11.6}}}});
        fields.insert(QStringLiteral("done"), QJsonObject{{QStringLiteral("booleanValue"), true}});
        fields.insert(
            QStringLiteral("tags"),
            QJsonObject{{QStringLiteral("arrayValue"),
                         QJsonObject{{QStringLiteral("values"), QJsonArray{QJsonObject{{QStringLiteral("stringValue"),
                                                                                        QStringLiteral("a")}}}}}}});
        fields.insert(QStringLiteral("embedding"),
                      QJsonObject{{QStringLiteral("vectorValue"), QJsonObject{{QStringLiteral("dimensions"), 3}}}});
        fields.insert(QStringLiteral("empty"), QJsonObject());
        fields.insert(QStringLiteral("scalar"), 7);
        object.insert(QStringLiteral("fields"), fields);
    }
    return object;
}

} // namespace

HttpAnswer FirestoreTestServer::withUnknownValueKinds(HttpAnswer answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonValue changed =
        addUnknownKinds(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    answer.body = (changed.isArray() ? QJsonDocument(changed.toArray()) : QJsonDocument(changed.toObject()))
                      .toJson(QJsonDocument::Compact);
    return answer;
}

} // namespace orbel::test
