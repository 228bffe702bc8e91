#include "model/value.h"

#include <QTimeZone>

#include <algorithm>
#include <cstring>

namespace orbel {

Value Value::timestampMicros(qint64 microsSinceEpoch)
{
    Value v;
    v.m_data = Timestamp{microsSinceEpoch};
    return v;
}

Value Value::timestamp(const QDateTime &dateTime)
{
    return timestampMicros(dateTime.toMSecsSinceEpoch() * 1000);
}

Value::Kind Value::kind() const
{
    return static_cast<Kind>(m_data.index());
}

QString Value::toString() const
{
    if (const auto *s = std::get_if<QString>(&m_data))
        return *s;
    return {};
}

qint64 Value::toInteger() const
{
    if (const auto *i = std::get_if<qint64>(&m_data))
        return *i;
    return 0;
}

qint64 Value::toTimestampMicros() const
{
    if (const auto *t = std::get_if<Timestamp>(&m_data))
        return t->micros;
    return 0;
}

QDateTime Value::toDateTime() const
{
    if (!isTimestamp())
        return {};
    const qint64 micros = toTimestampMicros();
    // Floor division so that times before 1970 keep their millisecond.
    qint64 ms = micros / 1000;
    if (micros % 1000 < 0)
        --ms;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

QVariant Value::toVariant() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant::fromValue(toInteger());
    case Kind::Timestamp:
        return toDateTime();
    case Kind::String:
        return toString();
    }
    return {};
}

std::strong_ordering compareUtf8(const QString &a, const QString &b)
{
    // UTF-16 order differs from UTF-8 order only around surrogates; take the fast path otherwise.
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    const int c = std::memcmp(ua.constData(), ub.constData(), size_t(std::min(ua.size(), ub.size())));
    if (c != 0)
        return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return ua.size() <=> ub.size();
}

std::strong_ordering operator<=>(const Value &a, const Value &b)
{
    if (a.kind() != b.kind())
        return static_cast<int>(a.kind()) <=> static_cast<int>(b.kind());
    switch (a.kind()) {
    case Value::Kind::Null:
        return std::strong_ordering::equal;
    case Value::Kind::Integer:
        return a.toInteger() <=> b.toInteger();
    case Value::Kind::Timestamp:
        return a.toTimestampMicros() <=> b.toTimestampMicros();
    case Value::Kind::String:
        return compareUtf8(a.toString(), b.toString());
    }
    return std::strong_ordering::equal;
}

} // namespace orbel
