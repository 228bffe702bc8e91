#include "controllers/stored_entries_model.h"

#include <algorithm>

namespace orbel {

int StoredEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_documents.size());
}

QVariant StoredEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_documents.size())
        return {};
    const Document &d = m_documents.at(index.row());
    switch (role) {
    case IdRole:
        return d.id;
    case PathRole:
        return d.path;
    case FieldsRole:
        return d.fields.toVariantMap();
    default:
        return {};
    }
}

QHash<int, QByteArray> StoredEntriesModel::roleNames() const
{
    return {{IdRole, "documentId"}, {PathRole, "documentPath"}, {FieldsRole, "fields"}};
}

QVariantMap StoredEntriesModel::get(int row) const
{
    if (row < 0 || row >= m_documents.size())
        return {};
    const Document &d = m_documents.at(row);
    QVariantMap map = d.fields.toVariantMap();
    if (!d.id.isEmpty() && !map.contains(QStringLiteral("id")))
        map.insert(QStringLiteral("id"), d.id);
    if (!d.path.isEmpty() && !map.contains(QStringLiteral("path")))
        map.insert(QStringLiteral("path"), d.path);
    return map;
}

QVariant StoredEntriesModel::value(int row, const QString &key) const
{
    if (row < 0 || row >= m_documents.size())
        return {};
    const auto v = m_documents.at(row).value(key);
    return v ? v->toVariant() : QVariant();
}

void StoredEntriesModel::clear()
{
    if (m_documents.isEmpty())
        return;
    removeRange(0, int(m_documents.size()) - 1);
}

void StoredEntriesModel::prepend(const Fields &fields)
{
    beginInsertRows({}, 0, 0);
    m_documents.prepend(Document{{}, {}, fields});
    endInsertRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::replace(const QList<Document> &documents)
{
    clear();
    if (documents.isEmpty())
        return;
    beginInsertRows({}, 0, int(documents.size()) - 1);
    m_documents = documents;
    endInsertRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::insert(int row, const Document &document)
{
    row = std::clamp(row, 0, int(m_documents.size()));
    beginInsertRows({}, row, row);
    m_documents.insert(row, document);
    endInsertRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::set(int row, const Document &document)
{
    if (row < 0 || row >= m_documents.size() || m_documents.at(row) == document)
        return;
    m_documents[row] = document;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at);
}

int StoredEntriesModel::rowOf(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    for (int row = 0; row < m_documents.size(); ++row)
        if (m_documents.at(row).id == id)
            return row;
    return -1;
}

void StoredEntriesModel::removeRange(int first, int last)
{
    beginRemoveRows({}, first, last);
    m_documents.remove(first, last - first + 1);
    endRemoveRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::append(const Document &document)
{
    const int row = int(m_documents.size());
    beginInsertRows({}, row, row);
    m_documents.append(document);
    endInsertRows();
    Q_EMIT countChanged();
}

} // namespace orbel
