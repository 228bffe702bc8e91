#include "controllers/dashboard/board_filter_model.h"

#include <algorithm>

namespace orbel {

namespace {

// Rows folded in one turn of the event loop: well under a millisecond.
constexpr int kFoldedPerTurn = 1000;

bool folded(const dashboard::FilterableTask &task)
{
    return task.form != dashboard::FilterableTask::Form::Unfolded;
}

} // namespace

BoardFilterModel::BoardFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    m_folding.setInterval(0);
    connect(&m_folding, &QTimer::timeout, this, [this] { foldWaiting(kFoldedPerTurn); });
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
        connect(m_source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { rowsArrived(first, last); });
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_waiting -= !folded(m_folded.at(row));
            m_folded.remove(first, last - first + 1);
            m_waitingFrom = std::min(m_waitingFrom, first);
            if (m_waiting == 0)
                m_folding.stop();
        });
        connect(m_source, &QAbstractItemModel::modelReset, this, &BoardFilterModel::refold);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &BoardFilterModel::refold);
        // A row changed in place (a live update, an edit) folds that row again, not the column.
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    for (int row = std::max(0, from.row()); row <= to.row() && row < m_folded.size(); ++row)
                        foldRow(row);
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
    m_waiting = 0;
    m_waitingFrom = 0;
    m_folding.stop();
    if (m_source && m_source->count() > 0)
        rowsArrived(0, m_source->count() - 1);
}

void BoardFilterModel::rowsArrived(int first, int last)
{
    const int rows = last - first + 1;
    m_folded.insert(first, rows, {});
    m_waiting += rows;
    m_waitingFrom = std::min(m_waitingFrom, first);
    if (filtering())
        foldWaiting(-1);
    else if (!m_folding.isActive())
        m_folding.start();
}

void BoardFilterModel::foldRow(int row)
{
    m_waiting -= !folded(m_folded.at(row));
    m_folded[row] = dashboard::filterableTask(m_source->documents().at(row).fields);
}

void BoardFilterModel::foldWaiting(int rows)
{
    if (!m_source) {
        refold(); // the list is gone, and its rows with it
        return;
    }
    int row = m_waitingFrom;
    for (; m_waiting > 0 && rows != 0 && row < m_folded.size(); ++row) {
        if (folded(m_folded.at(row)))
            continue;
        foldRow(row);
        --rows;
    }
    m_waitingFrom = row;
    if (m_waiting == 0)
        m_folding.stop();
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
    if (filtering())
        foldWaiting(-1);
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
    if (sourceRow < m_folded.size() && folded(m_folded.at(sourceRow)))
        return dashboard::taskMatches(m_filter, m_folded.at(sourceRow));
    return m_source && sourceRow < m_source->count()
           && dashboard::taskMatches(m_filter, dashboard::filterableTask(m_source->documents().at(sourceRow).fields));
}

} // namespace orbel
