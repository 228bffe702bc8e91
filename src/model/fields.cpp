#include "model/fields.h"

namespace orbel {

Fields::Fields(std::initializer_list<Entry> entries)
{
    reserve(qsizetype(entries.size()));
    for (const auto &e : entries)
        insert(e.first, e.second);
}

Fields::Fields(QStringList keys, QList<Value> values) : m_keys(std::move(keys)), m_values(std::move(values))
{
    Q_ASSERT(m_keys.size() == m_values.size());
}

qsizetype Fields::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        if (m_keys.at(i) == key)
            return i;
    return -1;
}

void Fields::insert(const QString &key, const Value &value)
{
    if (const qsizetype i = indexOf(key); i >= 0) {
        m_values[i] = value;
        return;
    }
    m_keys.append(key);
    m_values.append(value);
}

void Fields::append(QString key, Value value)
{
    Q_ASSERT(!contains(key));
    m_keys.append(std::move(key));
    m_values.append(std::move(value));
}

bool Fields::remove(const QString &key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return false;
    m_keys.removeAt(i);
    m_values.removeAt(i);
    return true;
}

std::optional<Value> Fields::value(const QString &key) const
{
    if (const Value *v = find(key))
        return *v;
    return std::nullopt;
}

QString Fields::string(const QString &key) const
{
    const Value *v = find(key);
    return v ? v->toString() : QString();
}

QVariantMap Fields::toVariantMap() const
{
    QVariantMap map;
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        map.insert(m_keys.at(i), m_values.at(i).toVariant());
    return map;
}

} // namespace orbel
