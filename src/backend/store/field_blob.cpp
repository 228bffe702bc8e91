#include "backend/store/field_blob.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace orbel {

namespace {

constexpr char formatVersion = 1;
// Key lookups compare against a handful of recent keys; past that, keys are simply decoded.
constexpr qsizetype maxSharedKeys = 64;
// Short values of a key that repeat from document to document (a status, a phase, a member's
// name) are shared too: a few per key, tried while they are found often enough.
constexpr qsizetype maxSharedValueBytes = 64;
constexpr qsizetype maxSharedValuesPerKey = 8;
constexpr int sharedValueTrial = 64;

void appendVarint(QByteArray &out, quint64 n)
{
    while (n >= 0x80) {
        out.append(char((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.append(char(n));
}

void appendBytes(QByteArray &out, const QByteArray &bytes)
{
    appendVarint(out, quint64(bytes.size()));
    out.append(bytes);
}

void appendInt64(QByteArray &out, qint64 n)
{
    char bytes[8];
    qToLittleEndian(n, bytes);
    out.append(bytes, 8);
}

// Reads a blob front to back; every read checks the bounds and marks the cursor bad when short.
struct Cursor {
    const char *at;
    const char *end;
    bool ok = true;

    explicit Cursor(QByteArrayView blob) : at(blob.data()), end(blob.data() + blob.size()) {}

    quint64 varint()
    {
        quint64 n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at == end)
                break;
            const auto byte = quint8(*at++);
            n |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return n;
        }
        ok = false;
        return 0;
    }
    QByteArrayView bytes()
    {
        const quint64 size = varint();
        if (!ok || size > quint64(end - at)) {
            ok = false;
            return {};
        }
        QByteArrayView view(at, qsizetype(size));
        at += size;
        return view;
    }
    qint64 int64()
    {
        if (end - at < 8) {
            ok = false;
            return 0;
        }
        const qint64 n = qFromLittleEndian<qint64>(at);
        at += 8;
        return n;
    }
    int kind()
    {
        if (at == end) {
            ok = false;
            return -1;
        }
        return quint8(*at++);
    }
    // Reads the format byte and gives the field count.
    quint64 header()
    {
        if (at == end || *at != formatVersion) {
            ok = false;
            return 0;
        }
        ++at;
        return varint();
    }
};

} // namespace

QByteArray encodeFields(const Fields &fields)
{
    QByteArray out;
    out.reserve(16 + fields.size() * 24);
    out.append(formatVersion);
    appendVarint(out, quint64(fields.size()));
    for (const auto &[key, value] : fields) {
        appendBytes(out, key.toUtf8());
        out.append(char(value.kind()));
        switch (value.kind()) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Integer:
            appendInt64(out, value.toInteger());
            break;
        case Value::Kind::Timestamp:
            appendInt64(out, value.toTimestampMicros());
            break;
        case Value::Kind::String:
            appendBytes(out, value.toString().toUtf8());
            break;
        }
    }
    return out;
}

qsizetype FieldBlobReader::sharedKey(QByteArrayView bytes, QString &key)
{
    // Documents of one collection mostly hold the same keys in the same order: the look starts
    // after the key found last.
    const qsizetype count = m_keys.size();
    for (qsizetype n = 0, i = m_next; n < count; ++n, i = i + 1 == count ? 0 : i + 1) {
        const QByteArray &utf8 = m_keys.at(i).first;
        if (utf8.size() == bytes.size() && std::memcmp(utf8.constData(), bytes.data(), size_t(bytes.size())) == 0) {
            m_next = i + 1 == count ? 0 : i + 1;
            key = m_keys.at(i).second;
            return i;
        }
    }
    key = QString::fromUtf8(bytes.data(), bytes.size());
    if (count == maxSharedKeys)
        return -1;
    m_keys.append({bytes.toByteArray(), key});
    m_next = 0;
    return count;
}

QString FieldBlobReader::stringValue(qsizetype place, QByteArrayView utf8)
{
    if (place < 0 || utf8.size() > maxSharedValueBytes)
        return QString::fromUtf8(utf8.data(), utf8.size());
    if (m_values.size() <= place)
        m_values.resize(place + 1);
    SharedValues &shared = m_values[place];
    if (shared.looks >= sharedValueTrial && shared.hits * 4 < shared.looks)
        return QString::fromUtf8(utf8.data(), utf8.size()); // this key's values hardly repeat
    ++shared.looks;
    for (const auto &[bytes, text] : std::as_const(shared.values))
        if (bytes.size() == utf8.size() && std::memcmp(bytes.constData(), utf8.data(), size_t(utf8.size())) == 0) {
            ++shared.hits;
            return text;
        }
    QString text = QString::fromUtf8(utf8.data(), utf8.size());
    if (shared.values.size() < maxSharedValuesPerKey)
        shared.values.append({utf8.toByteArray(), text});
    else
        shared.values[shared.looks % maxSharedValuesPerKey] = {utf8.toByteArray(), text};
    return text;
}

std::optional<Fields> FieldBlobReader::decode(QByteArrayView blob)
{
    static_assert(maxSharedKeys <= 64, "one bit per shared key");
    Cursor c(blob);
    const quint64 count = c.header();
    // Every field takes at least two bytes, so a damaged count cannot reserve much.
    const auto reserved = qsizetype(std::min<quint64>(count, quint64(blob.size() / 2)));
    QVarLengthArray<QString, 16> keys;
    keys.reserve(reserved);
    QList<Value> values;
    values.reserve(reserved);
    // The shared keys this document has used, by their place: a key shared with earlier
    // documents is checked against the others by one bit.
    quint64 used = 0;
    for (quint64 i = 0; c.ok && i < count; ++i) {
        const QByteArrayView keyBytes = c.bytes();
        const int kind = c.kind();
        if (!c.ok)
            break;
        QString key;
        const qsizetype place = sharedKey(keyBytes, key);
        // A blob written from a field map never repeats a key. A key that is not shared cannot
        // be one of the shared ones (they were all taken before it).
        if (place >= 0) {
            if (used & (quint64(1) << place))
                return std::nullopt;
            used |= quint64(1) << place;
        } else if (std::find(keys.cbegin(), keys.cend(), key) != keys.cend()) {
            return std::nullopt;
        }
        Value value;
        switch (kind) {
        case int(Value::Kind::Null):
            break;
        case int(Value::Kind::Integer):
            value = Value(c.int64());
            break;
        case int(Value::Kind::Timestamp):
            value = Value::timestampMicros(c.int64());
            break;
        case int(Value::Kind::String): {
            const QByteArrayView text = c.bytes();
            if (c.ok)
                value = Value(stringValue(place, text));
            break;
        }
        default:
            c.ok = false;
        }
        if (!c.ok)
            break;
        keys.append(std::move(key));
        values.append(std::move(value));
    }
    if (!c.ok || c.at != c.end)
        return std::nullopt;
    // Documents of one collection mostly hold the keys of the one before, in its order: they
    // then hold its list of keys too.
    if (!std::equal(keys.cbegin(), keys.cend(), m_lastKeys.cbegin(), m_lastKeys.cend()))
        m_lastKeys = QStringList(keys.cbegin(), keys.cend());
    return Fields(m_lastKeys, std::move(values));
}

std::optional<bool> FieldBlobReader::holdsString(QByteArrayView blob, QByteArrayView key, QByteArrayView utf8)
{
    Cursor c(blob);
    const quint64 count = c.header();
    for (quint64 i = 0; c.ok && i < count; ++i) {
        const QByteArrayView k = c.bytes();
        const int kind = c.kind();
        const bool wanted = c.ok && k == key;
        switch (kind) {
        case int(Value::Kind::Null):
            if (wanted)
                return false;
            break;
        case int(Value::Kind::Integer):
        case int(Value::Kind::Timestamp):
            c.int64();
            if (wanted)
                return c.ok ? std::optional(false) : std::nullopt;
            break;
        case int(Value::Kind::String): {
            const QByteArrayView text = c.bytes();
            if (wanted)
                return c.ok ? std::optional(text == utf8) : std::nullopt;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    if (!c.ok)
        return std::nullopt;
    return false;
}

FieldBlobReader::StringField FieldBlobReader::stringField(QByteArrayView blob, QByteArrayView key)
{
    using State = StringField::State;
    Cursor c(blob);
    const quint64 count = c.header();
    StringField out;
    QVarLengthArray<QByteArrayView, 16> keys;
    for (quint64 i = 0; c.ok && i < count; ++i) {
        const QByteArrayView k = c.bytes();
        QByteArrayView text;
        switch (c.kind()) {
        case int(Value::Kind::Null):
            break;
        case int(Value::Kind::Integer):
        case int(Value::Kind::Timestamp):
            c.int64();
            break;
        case int(Value::Kind::String):
            text = c.bytes();
            if (c.ok && k == key)
                out = {State::String, text};
            break;
        default:
            c.ok = false;
        }
        if (!c.ok)
            break;
        // As in decode: a blob written from a field map never repeats a key.
        if (std::find(keys.cbegin(), keys.cend(), k) != keys.cend())
            return {State::Damaged, {}};
        keys.append(k);
    }
    if (!c.ok || c.at != c.end)
        return {State::Damaged, {}};
    return out;
}

} // namespace orbel
