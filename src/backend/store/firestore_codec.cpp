#include "backend/store/firestore_codec.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDate>
#include <QDateTime>
#include <QStringMatcher>
#include <QTimeZone>

namespace orbel::firestore {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kUnixEpochJulianDay = 2440588;

const QLatin1StringView kString("stringValue");
const QLatin1StringView kInteger("integerValue");
const QLatin1StringView kTimestamp("timestampValue");
const QLatin1StringView kNull("nullValue");

// Reads `count` decimal digits at `pos`; -1 when any is missing.
int digits(QStringView text, qsizetype pos, int count)
{
    if (pos + count > text.size())
        return -1;
    int out = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        out = out * 10 + (c - u'0');
    }
    return out;
}

bool isSimpleFieldName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Where the store path starts in a resource name: after its first "/documents/"; -1 without one.
qsizetype documentsPartAt(QStringView resourceName)
{
    // Names are long and share the service's prefix; a skip-table search passes over them in
    // strides where a plain search looks at every character.
    static const QString marker = QStringLiteral("/documents/");
    static const QStringMatcher matcher(marker);
    const qsizetype at = matcher.indexIn(resourceName);
    return at < 0 ? -1 : at + marker.size();
}

std::optional<Value> integerFrom(const QCborValue &cbor)
{
    if (cbor.isString()) {
        bool ok = false;
        const qint64 i = cbor.toString().toLongLong(&ok);
        if (ok)
            return Value(i);
        return std::nullopt;
    }
    if (cbor.isInteger())
        return Value(cbor.toInteger());
    // JSON numbers with a fraction or an exponent: only whole numbers a double holds exactly.
    if (cbor.isDouble()) {
        const double d = cbor.toDouble();
        if (d > -9007199254740992.0 && d < 9007199254740992.0 && d == double(qint64(d)))
            return Value(qint64(d));
    }
    return std::nullopt;
}

// The readers work on the CBOR form of the parsed JSON: the same data without a copy, and
// cheaper to walk than QJsonObject.
std::optional<Value> valueFrom(const QCborValue &value)
{
    // A value holds one kind key. Looking keys up on the value itself, rather than on a QCborMap
    // made of it, saves taking and dropping a reference to its data for each value; a key the
    // parsed JSON does not hold reads as undefined.
    if (const QCborValue string = value[kString]; !string.isUndefined())
        return string.isString() ? std::optional<Value>(string.toString()) : std::nullopt;
    if (const QCborValue integer = value[kInteger]; !integer.isUndefined())
        return integerFrom(integer);
    if (const QCborValue timestamp = value[kTimestamp]; !timestamp.isUndefined()) {
        if (!timestamp.isString())
            return std::nullopt;
        const auto micros = parseTimestamp(timestamp.toString());
        return micros ? std::optional<Value>(Value::timestampMicros(*micros)) : std::nullopt;
    }
    if (!value[kNull].isUndefined())
        return Value::null();
    return std::nullopt;
}

// The key comes from a map, which holds it once.
void decodeInto(Fields &out, const QString &key, const QCborValue &cbor)
{
    if (!cbor.isMap())
        return;
    if (auto value = valueFrom(cbor))
        out.append(key, std::move(*value));
}

// What the documents of one answer share with the one decoded before: the keys of its field map,
// in its order, as text for the documents and in CBOR form to compare with the next map's keys
// without making text of them; the list of keys it kept; its collection.
struct Shape {
    QList<std::pair<QString, QCborValue>> keys;
    QStringList kept;
    QString collection;
};

// Decodes a field map. The documents of one answer mostly have the same keys in the same order;
// their key texts, and then their list of keys, are shared with the document before instead of
// being made again.
Fields fieldsFrom(const QCborMap &fields, Shape &shape)
{
    Fields out;
    out.reserve(fields.size());
    const auto shared = [&] {
        out.shareKeys(shape.kept);
        shape.kept = out.keys();
        return std::move(out);
    };
    if (shape.keys.size() == fields.size()) {
        qsizetype i = 0;
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it, ++i) {
            if (it.key() != shape.keys[i].second)
                break;
            decodeInto(out, shape.keys[i].first, it.value());
        }
        if (i == shape.keys.size())
            return shared();
        out = Fields();
        out.reserve(fields.size());
    }
    shape.keys.clear();
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!it.key().isString())
            continue;
        const QString key = it.key().toString();
        shape.keys.append({key, QCborValue(key)});
        decodeInto(out, key, it.value());
    }
    return shared();
}

std::optional<Document> documentFrom(const QCborValue &document, Shape &shape)
{
    static const QLatin1StringView nameKey("name");
    static const QLatin1StringView fieldsKey("fields");
    const QString name = document[nameKey].toString();
    const qsizetype at = documentsPartAt(name);
    if (at < 0)
        return std::nullopt;
    // Only the part past the service's prefix is kept, and its collection is shared with the
    // document before when they are in one: a list answer's documents stay in memory.
    const QStringView path = QStringView(name).sliced(at);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == path.size() - 1)
        return std::nullopt;
    if (path.first(slash) != shape.collection)
        shape.collection = path.first(slash).toString();
    Fields fields;
    if (const QCborValue map = document[fieldsKey]; map.isMap())
        fields = fieldsFrom(map.toMap(), shape);
    return Document::inCollection(shape.collection, path.sliced(slash + 1).toString(), std::move(fields));
}

} // namespace

QJsonObject encodeValue(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return QJsonObject{{kNull, QJsonValue::Null}};
    case Value::Kind::Integer:
        return QJsonObject{{kInteger, QString::number(value.toInteger())}};
    case Value::Kind::Timestamp:
        return QJsonObject{{kTimestamp, formatTimestamp(value.toTimestampMicros())}};
    case Value::Kind::String:
        return QJsonObject{{kString, value.toString()}};
    }
    return QJsonObject{{kNull, QJsonValue::Null}};
}

std::optional<Value> decodeValue(const QJsonObject &value)
{
    return valueFrom(QCborValue(QCborMap::fromJsonObject(value)));
}

QJsonObject encodeFields(const Fields &fields)
{
    QJsonObject out;
    for (const auto &[key, value] : fields)
        out.insert(key, encodeValue(value));
    return out;
}

Fields decodeFields(const QJsonObject &fields)
{
    Shape shape;
    return fieldsFrom(QCborMap::fromJsonObject(fields), shape);
}

QString formatTimestamp(qint64 microsSinceEpoch)
{
    qint64 seconds = microsSinceEpoch / kMicrosPerSecond;
    qint64 micros = microsSinceEpoch % kMicrosPerSecond;
    if (micros < 0) { // floor, so that times before 1970 count forward from a whole second
        micros += kMicrosPerSecond;
        --seconds;
    }
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('.')
           + QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0')) + QLatin1Char('Z');
}

std::optional<qint64> parseTimestamp(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss[.fraction](Z|+HH:mm|-HH:mm)
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || (text[10] != u'T' && text[10] != u't') || text[13] != u':'
        || text[16] != u':')
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    qsizetype pos = 19;
    qint64 fraction = 0;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        int count = 0;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            if (count < 6)
                fraction = fraction * 10 + (text[pos].unicode() - u'0');
            ++count;
            ++pos;
        }
        if (count == 0 || count > 9)
            return std::nullopt;
        for (int i = count; i < 6; ++i)
            fraction *= 10;
    }

    qint64 offsetSeconds = 0;
    if (pos < text.size() && (text[pos] == u'Z' || text[pos] == u'z')) {
        ++pos;
    } else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        const int oh = digits(text, pos + 1, 2), om = digits(text, pos + 4, 2);
        if (oh < 0 || om < 0 || text[pos + 3] != u':' || oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = (oh * 3600 + om * 60) * (text[pos] == u'-' ? -1 : 1);
        pos += 6;
    } else {
        return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;

    const qint64 days = date.toJulianDay() - kUnixEpochJulianDay;
    const qint64 seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second - offsetSeconds;
    return seconds * kMicrosPerSecond + fraction;
}

QString fieldPath(const QString &fieldName)
{
    if (isSimpleFieldName(fieldName))
        return fieldName;
    QString quoted = fieldName;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('`'), QLatin1String("\\`"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

QString documentPathOf(const QString &resourceName)
{
    const qsizetype at = documentsPartAt(resourceName);
    return at < 0 ? QString() : resourceName.mid(at);
}

std::optional<Document> decodeDocument(const QJsonObject &document)
{
    Shape shape;
    return documentFrom(QCborValue(QCborMap::fromJsonObject(document)), shape);
}

void appendDocuments(const QJsonArray &documents, QList<Document> &out)
{
    out.reserve(out.size() + documents.size());
    Shape shape;
    const QCborArray array = QCborArray::fromJsonArray(documents);
    for (auto it = array.constBegin(); it != array.constEnd(); ++it) {
        if (auto document = documentFrom(*it, shape))
            out.append(std::move(*document));
    }
}

} // namespace orbel::firestore
