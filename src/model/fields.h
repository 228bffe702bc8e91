#pragma once

#include "model/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>

namespace orbel {

// A stored field map that keeps its keys in the order they were written. The keys and the values
// are kept in two lists side by side: the field maps of one read mostly hold the same keys in the
// same order, and then hold one list of keys between them (see shareKeys).
class Fields {
public:
    using Entry = std::pair<QString, Value>;
    // One field as it is read in place.
    using EntryRef = std::pair<const QString &, const Value &>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using reference = EntryRef;
        using difference_type = std::ptrdiff_t;
        struct pointer {
            EntryRef entry;
            const EntryRef *operator->() const { return &entry; }
        };

        const_iterator() = default;
        reference operator*() const { return {m_fields->m_keys.at(m_at), m_fields->m_values.at(m_at)}; }
        pointer operator->() const { return {**this}; }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_at == b.m_at; }

    private:
        friend class Fields;
        const_iterator(const Fields *fields, qsizetype at) : m_fields(fields), m_at(at) {}
        const Fields *m_fields = nullptr;
        qsizetype m_at = 0;
    };

    Fields() = default;
    Fields(std::initializer_list<Entry> entries);
    // For decoders: one key per value, no key twice.
    Fields(QStringList keys, QList<Value> values);

    // Sets a key; an existing key keeps its place.
    void insert(const QString &key, const Value &value);
    // Adds a key the map does not hold yet, without looking for it: for decoders reading a map
    // that cannot repeat a key.
    void append(QString key, Value value);
    bool remove(const QString &key);
    void reserve(qsizetype n)
    {
        m_keys.reserve(n);
        m_values.reserve(n);
    }
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    std::optional<Value> value(const QString &key) const;
    // The value under key, read in place; null when absent.
    const Value *find(const QString &key) const
    {
        const qsizetype i = indexOf(key);
        return i < 0 ? nullptr : &m_values.at(i);
    }
    // The string under key, or "" when absent or not a string.
    QString string(const QString &key) const;

    // The keys in their order; the list itself, shared rather than copied.
    const QStringList &keys() const { return m_keys; }
    // Takes `keys` as this map's list of keys when it holds the same keys in the same order, so
    // that the maps of one read hold one list between them; the map reads the same either way.
    void shareKeys(const QStringList &keys)
    {
        if (m_keys == keys)
            m_keys = keys;
    }
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_keys.size()}; }

    // For QML: string, integer and timestamp values; null values become an invalid QVariant.
    QVariantMap toVariantMap() const;

    friend bool operator==(const Fields &a, const Fields &b) = default;

private:
    qsizetype indexOf(const QString &key) const;

    QStringList m_keys;
    QList<Value> m_values;
};

} // namespace orbel
