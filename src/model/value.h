#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <utility>
#include <variant>

namespace orbel {

// One stored field value: no value, a string, a 64-bit integer or a timestamp (UTC, microseconds).
// Values of different kinds order as the cloud store orders them: null, integers, timestamps,
// strings.
class Value {
public:
    enum class Kind { Null = 0, Integer = 1, Timestamp = 2, String = 3 };

    Value() = default;
    Value(const QString &s) : m_data(s) {}
    Value(QString &&s) : m_data(std::move(s)) {}
    Value(const char *s) : m_data(QString::fromUtf8(s)) {}
    Value(qint64 i) : m_data(i) {}
    Value(int i) : m_data(qint64(i)) {}

    static Value null() { return {}; }
    static Value timestampMicros(qint64 microsSinceEpoch);
    static Value timestamp(const QDateTime &dateTime);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isString() const { return kind() == Kind::String; }
    // The string, read in place; null for a value of another kind.
    const QString *ifString() const { return std::get_if<QString>(&m_data); }
    // A string equal to `text`, compared in place.
    bool isString(const QString &text) const
    {
        const QString *s = ifString();
        return s && *s == text;
    }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isTimestamp() const { return kind() == Kind::Timestamp; }

    // Readers that give an empty/zero value when the kind does not match.
    QString toString() const;
    qint64 toInteger() const;
    qint64 toTimestampMicros() const;
    QDateTime toDateTime() const;

    // For QML: QString, qint64, QDateTime or an invalid QVariant for null.
    QVariant toVariant() const;

    friend bool operator==(const Value &a, const Value &b) = default;
    friend std::strong_ordering operator<=>(const Value &a, const Value &b);

private:
    struct Timestamp {
        qint64 micros = 0;
        friend bool operator==(const Timestamp &, const Timestamp &) = default;
    };
    std::variant<std::monostate, qint64, Timestamp, QString> m_data;
};

// Orders two strings as the cloud store does: by their UTF-8 bytes.
std::strong_ordering compareUtf8(const QString &a, const QString &b);

} // namespace orbel
