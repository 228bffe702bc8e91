#pragma once

#include "model/fields.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <type_traits>
#include <variant>

namespace orbel {

// One stored key of a record as it is read back, and the rule for data no writer of ours makes:
// a value of the key's kind is itself; a missing key, no value (the stores read lists and maps as
// none) or a value of another kind reads as the key's fallback. The fallback is "" for a text, 0
// for an integer and no moment for a timestamp, unless the record names another.
struct StoredKey {
    enum class Kind { Text, Integer, Timestamp };

    QString name;
    Kind kind = Kind::Text;
    // Of the key's kind; null for the kind's own.
    Value fallback;

    // Always of the key's kind, except null for a timestamp that reads as none.
    Value read(const Fields &fields) const
    {
        const Value *value = fields.find(name);
        if (value && value->kind() == storedKind())
            return *value;
        if (!fallback.isNull() || kind == Kind::Timestamp)
            return fallback;
        return kind == Kind::Text ? Value(QString()) : Value(qint64(0));
    }
    // The same for a view: a QString, a qint64 or a QDateTime (invalid for none), never nothing.
    QVariant readVariant(const Fields &fields) const
    {
        const Value value = read(fields);
        return kind == Kind::Timestamp ? QVariant(value.toDateTime()) : value.toVariant();
    }

private:
    Value::Kind storedKind() const
    {
        switch (kind) {
        case Kind::Integer:
            return Value::Kind::Integer;
        case Kind::Timestamp:
            return Value::Kind::Timestamp;
        case Kind::Text:
            break;
        }
        return Value::Kind::String;
    }
};

// A record's stored keys, each tied to the member that holds it: the record is read back from
// stored fields by the keys' rule, and the lists that show such records offer one role per key.
template<typename Record>
class RecordKeys {
public:
    using Member = std::variant<QString Record::*, qint64 Record::*, QDateTime Record::*>;
    struct Key {
        const char *name;
        Member member;
        Value fallback = {};
    };

    RecordKeys(std::initializer_list<Key> keys)
    {
        for (const Key &key : keys) {
            m_members.append(key.member);
            // The member's kind picks the key's: QString text, qint64 integer, QDateTime timestamp.
            m_keys.append(StoredKey{QString::fromLatin1(key.name), StoredKey::Kind(key.member.index()), key.fallback});
        }
    }

    // In the order the record lists them.
    const QList<StoredKey> &keys() const { return m_keys; }
    QStringList names() const
    {
        QStringList out;
        for (const StoredKey &key : m_keys)
            out.append(key.name);
        return out;
    }

    Record read(const Fields &fields) const
    {
        Record record;
        for (qsizetype i = 0; i < m_keys.size(); ++i) {
            const Value value = m_keys.at(i).read(fields);
            std::visit(
                [&](auto member) {
                    using Type = std::remove_reference_t<decltype(record.*member)>;
                    if constexpr (std::is_same_v<Type, QString>)
                        record.*member = value.toString();
                    else if constexpr (std::is_same_v<Type, qint64>)
                        record.*member = value.toInteger();
                    else
                        record.*member = value.toDateTime();
                },
                m_members.at(i));
        }
        return record;
    }

private:
    QList<StoredKey> m_keys;
    QList<Member> m_members;
};

} // namespace orbel
