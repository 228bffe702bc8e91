#include "controllers/dashboard/board_filter_model.h"

#include <algorithm>

namespace orbel {

BoardFilterModel::BoardFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &BoardFilterModel::announceCount);
    connect(this, &QAbstractItemModel::modelReset, this, &BoardFilterModel::announceCount);
    connect(this, &QAbstractItemModel::layoutChanged, this, &BoardFilterModel::announceCount);
}

void BoardFilterModel::announceCount()
{
    // A new filter may take out hundreds of separate runs of rows: the count is told once, after
    // the last, not to every binding on it after each run.
    if (m_refiltering)
        return;
    if (rowCount() == m_announcedCount)
        return;
    m_announcedCount = rowCount();
    Q_EMIT countChanged();
}

void BoardFilterModel::setSource(StoredEntriesModel *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // Connected before the proxy's own handlers, so the folded texts are in step with the rows
    // by the time the proxy asks whether a new row is shown.
    if (m_source) {
        connect(m_source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            const auto &documents = m_source->documents();
            QList<dashboard::FilterableTask> added;
            added.reserve(last - first + 1);
            for (int row = first; row <= last; ++row)
                added.append(dashboard::filterableTask(documents.at(row).fields));
            m_folded.insert(first, added.size(), {});
            std::move(added.begin(), added.end(), m_folded.begin() + first);
        });
        connect(m_source, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { m_folded.remove(first, last - first + 1); });
        connect(m_source, &QAbstractItemModel::modelReset, this, &BoardFilterModel::refold);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &BoardFilterModel::refold);
        // A row changed in place (a live update, an edit) folds that row again, not the column.
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    const auto &documents = m_source->documents();
                    for (int row = std::max(0, from.row()); row <= to.row() && row < m_folded.size(); ++row)
                        m_folded[row] = dashboard::filterableTask(documents.at(row).fields);
                });
    }
    refold();
    setSourceModel(m_source);
    Q_EMIT sourceChanged();
    announceCount();
}

void BoardFilterModel::refold()
{
    m_folded.clear();
    if (!m_source)
        return;
    m_folded.reserve(m_source->count());
    for (const Document &document : m_source->documents())
        m_folded.append(dashboard::filterableTask(document.fields));
}

void BoardFilterModel::setFilterText(const QString &text)
{
    if (m_filterText == text)
        return;
    m_filterText = text;
    Q_EMIT filterTextChanged();
    dashboard::BoardFilter filter = dashboard::parseBoardFilter(text);
    // A space or a lone "@" asks for nothing new: the rows stay as they are.
    if (filter == m_filter)
        return;
    const bool wasFiltering = filtering();
    m_filter = std::move(filter);
    m_refiltering = true;
    invalidateFilter();
    m_refiltering = false;
    announceCount();
    if (wasFiltering != filtering())
        Q_EMIT filteringChanged();
}

bool BoardFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || m_filter.isEmpty())
        return !sourceParent.isValid();
    if (sourceRow < m_folded.size())
        return dashboard::taskMatches(m_filter, m_folded.at(sourceRow));
    return m_source && sourceRow < m_source->count()
           && dashboard::taskMatches(m_filter, dashboard::filterableTask(m_source->documents().at(sourceRow).fields));
}

} // namespace orbel
