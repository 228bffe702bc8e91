#pragma once

#include "model/value.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <optional>
#include <utility>

namespace orbel {

// A stored field map that keeps its keys in the order they were written.
class Fields {
public:
    using Entry = std::pair<QString, Value>;

    Fields() = default;
    Fields(std::initializer_list<Entry> entries);

    // Sets a key; an existing key keeps its place.
    void insert(const QString &key, const Value &value);
    // Adds a key the map does not hold yet, without looking for it: for decoders reading a map
    // that cannot repeat a key.
    void append(QString key, Value value);
    bool remove(const QString &key);
    void reserve(qsizetype n) { m_entries.reserve(n); }
    bool contains(const QString &key) const;
    std::optional<Value> value(const QString &key) const;
    // The value under key, read in place; null when absent.
    const Value *find(const QString &key) const;
    // The string under key, or "" when absent or not a string.
    QString string(const QString &key) const;

    QStringList keys() const;
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry> &entries() const { return m_entries; }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    // For QML: string, integer and timestamp values; null values become an invalid QVariant.
    QVariantMap toVariantMap() const;

    friend bool operator==(const Fields &a, const Fields &b) = default;

private:
    QList<Entry> m_entries;
};

} // namespace orbel
