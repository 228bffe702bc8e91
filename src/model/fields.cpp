#include "model/fields.h"

namespace orbel {

Fields::Fields(std::initializer_list<Entry> entries)
{
    for (const auto &e : entries)
        insert(e.first, e.second);
}

void Fields::insert(const QString &key, const Value &value)
{
    for (auto &e : m_entries) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

void Fields::append(QString key, Value value)
{
    Q_ASSERT(!contains(key));
    m_entries.emplaceBack(std::move(key), std::move(value));
}

bool Fields::remove(const QString &key)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == key) {
            m_entries.removeAt(i);
            return true;
        }
    }
    return false;
}

bool Fields::contains(const QString &key) const
{
    for (const auto &e : m_entries)
        if (e.first == key)
            return true;
    return false;
}

std::optional<Value> Fields::value(const QString &key) const
{
    for (const auto &e : m_entries)
        if (e.first == key)
            return e.second;
    return std::nullopt;
}

const Value *Fields::find(const QString &key) const
{
    for (const auto &e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

QString Fields::string(const QString &key) const
{
    const auto v = value(key);
    return v ? v->toString() : QString();
}

QStringList Fields::keys() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const auto &e : m_entries)
        out.append(e.first);
    return out;
}

QVariantMap Fields::toVariantMap() const
{
    QVariantMap map;
    for (const auto &e : m_entries)
        map.insert(e.first, e.second.toVariant());
    return map;
}

} // namespace orbel
