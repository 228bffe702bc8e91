#include "controllers/projects/project_entries_model.h"

namespace orbel {

bool ProjectEntriesModel::showable(const Document &entry)
{
    const auto title = entry.value(QStringLiteral("title"));
    const auto projectId = entry.value(QStringLiteral("projectId"));
    return title && title->isString() && projectId && projectId->isString() && !projectId->toString().isEmpty();
}

void ProjectEntriesModel::setSource(StoredEntriesModel *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &ProjectEntriesModel::refresh);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &ProjectEntriesModel::refresh);
        connect(m_source, &QAbstractItemModel::modelReset, this, &ProjectEntriesModel::refresh);
        connect(m_source, &QAbstractItemModel::dataChanged, this, &ProjectEntriesModel::refresh);
        connect(m_source, &QObject::destroyed, this, &ProjectEntriesModel::refresh);
    }
    refresh();
    Q_EMIT sourceChanged();
}

void ProjectEntriesModel::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    m_limit = limit;
    refresh();
    Q_EMIT limitChanged();
}

void ProjectEntriesModel::refresh()
{
    QList<Entry> next;
    if (m_source) {
        for (const Document &d : m_source->documents()) {
            if (m_limit >= 0 && next.size() >= m_limit)
                break;
            if (showable(d))
                next.append({d.string(QStringLiteral("title")), d.string(QStringLiteral("projectId"))});
        }
    }
    if (next == m_entries)
        return;
    const int before = int(m_entries.size());
    // Growing or shrinking at the end keeps the tiles already drawn.
    if (next.size() > m_entries.size() && std::equal(m_entries.cbegin(), m_entries.cend(), next.cbegin())) {
        beginInsertRows({}, before, int(next.size()) - 1);
        m_entries = next;
        endInsertRows();
    } else if (next.size() < m_entries.size() && std::equal(next.cbegin(), next.cend(), m_entries.cbegin())) {
        beginRemoveRows({}, int(next.size()), before - 1);
        m_entries = next;
        endRemoveRows();
    } else {
        beginResetModel();
        m_entries = next;
        endResetModel();
    }
    if (int(m_entries.size()) != before)
        Q_EMIT countChanged();
}

int ProjectEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ProjectEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return {};
    const Entry &e = m_entries.at(index.row());
    switch (role) {
    case TitleRole:
        return e.title;
    case ProjectIdRole:
        return e.projectId;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProjectEntriesModel::roleNames() const
{
    return {{TitleRole, "title"}, {ProjectIdRole, "projectId"}};
}

QVariantMap ProjectEntriesModel::get(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return {};
    const Entry &e = m_entries.at(row);
    return {{QStringLiteral("title"), e.title}, {QStringLiteral("projectId"), e.projectId}};
}

} // namespace orbel
