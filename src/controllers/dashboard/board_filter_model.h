#pragma once

#include "controllers/dashboard/board_filter.h"
#include "controllers/stored_entries_model.h"

#include <QList>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// One board column's tasks as the filter field narrows them. It passes the column list's rows
// through with their own roles, and every change of the list or of the filter reaches the view as
// rows inserted and removed, so the cards that stay keep their place. The folded texts of each
// task are made once, not at every keystroke: while no filter is typed, rows that arrive are
// folded a slice at a time after they show (a large column shows as fast as a small one), and a
// filter folds whatever is left before it narrows the rows.
class BoardFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::StoredEntriesModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    // The tasks shown; the list's count when the filter is empty.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool filtering READ filtering NOTIFY filteringChanged)
public:
    explicit BoardFilterModel(QObject *parent = nullptr);

    StoredEntriesModel *source() const { return m_source; }
    void setSource(StoredEntriesModel *source);
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);
    int count() const { return rowCount(); }
    bool filtering() const { return !m_filter.isEmpty(); }

Q_SIGNALS:
    void sourceChanged();
    void filterTextChanged();
    void countChanged();
    void filteringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void refold();
    void announceCount();
    // Marks rows first to last, just inserted, as waiting to be folded, or folds them at once
    // while a filter is on.
    void rowsArrived(int first, int last);
    void foldRow(int row);
    // Folds up to `rows` waiting rows; all of them when -1.
    void foldWaiting(int rows);

    QPointer<StoredEntriesModel> m_source;
    QString m_filterText;
    dashboard::BoardFilter m_filter;
    // One entry per row of the source, in its order; unfolded until the row is folded.
    QList<dashboard::FilterableTask> m_folded;
    int m_waiting = 0;
    // No row before this one waits.
    int m_waitingFrom = 0;
    QTimer m_folding;
    bool m_refiltering = false;
    int m_announcedCount = 0;
};

} // namespace orbel
