#pragma once

#include "controllers/stored_entries_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The project entries a directory screen can show, in the order of `source`: those with a string
// "title" and a non-empty string "projectId" (anything else could be neither drawn nor opened),
// at most `limit` of them when the limit is not negative. Rows offer "title" and "projectId".
class ProjectEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::StoredEntriesModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, ProjectIdRole };

    struct Entry {
        QString title;
        QString projectId;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    StoredEntriesModel *source() const { return m_source; }
    void setSource(StoredEntriesModel *source);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    int count() const { return int(m_entries.size()); }
    const QList<Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // {"title", "projectId"}; empty when out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

    // Whether a stored entry can be shown and opened.
    static bool showable(const Document &entry);

Q_SIGNALS:
    void sourceChanged();
    void limitChanged();
    void countChanged();

private:
    void refresh();

    QPointer<StoredEntriesModel> m_source;
    int m_limit = -1;
    QList<Entry> m_entries;
};

} // namespace orbel
