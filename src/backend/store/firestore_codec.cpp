#include "backend/store/firestore_codec.h"

#include <QDate>
#include <QDateTime>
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

std::optional<Value> decodeInteger(const QJsonValue &json)
{
    if (json.isString()) {
        bool ok = false;
        const qint64 i = json.toString().toLongLong(&ok);
        if (ok)
            return Value(i);
        return std::nullopt;
    }
    // JSON numbers are doubles: only whole numbers that a double holds exactly are taken.
    if (json.isDouble()) {
        const double d = json.toDouble();
        if (d == double(qint64(d)) && d > -9007199254740992.0 && d < 9007199254740992.0)
            return Value(qint64(d));
    }
    return std::nullopt;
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
    // A value object holds one kind key, so each lookup is one comparison without allocation.
    if (auto it = value.constFind(kString); it != value.constEnd())
        return it->isString() ? std::optional<Value>(it->toString()) : std::nullopt;
    if (auto it = value.constFind(kInteger); it != value.constEnd())
        return decodeInteger(*it);
    if (auto it = value.constFind(kTimestamp); it != value.constEnd()) {
        if (!it->isString())
            return std::nullopt;
        const auto micros = parseTimestamp(it->toString());
        return micros ? std::optional<Value>(Value::timestampMicros(*micros)) : std::nullopt;
    }
    if (value.contains(kNull))
        return Value::null();
    return std::nullopt;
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
    Fields out;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!it->isObject())
            continue;
        if (auto value = decodeValue(it->toObject()))
            out.insert(it.key(), *value);
    }
    return out;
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
    static const QLatin1StringView marker("/documents/");
    const qsizetype at = resourceName.indexOf(marker);
    return at < 0 ? QString() : resourceName.mid(at + marker.size());
}

std::optional<Document> decodeDocument(const QJsonObject &document)
{
    static const QLatin1StringView nameKey("name");
    static const QLatin1StringView fieldsKey("fields");
    Document out;
    out.path = documentPathOf(document.value(nameKey).toString());
    if (out.path.isEmpty())
        return std::nullopt;
    const qsizetype slash = out.path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == out.path.size() - 1)
        return std::nullopt;
    out.id = out.path.mid(slash + 1);
    out.fields = decodeFields(document.value(fieldsKey).toObject());
    return out;
}

void appendDocuments(const QJsonArray &documents, QList<Document> &out)
{
    out.reserve(out.size() + documents.size());
    for (const QJsonValue &entry : documents) {
        if (auto document = decodeDocument(entry.toObject()))
            out.append(std::move(*document));
    }
}

} // namespace orbel::firestore
