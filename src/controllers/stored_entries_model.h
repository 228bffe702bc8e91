#pragma once

#include "model/document.h"

#include <QAbstractListModel>
#include <QList>

namespace orbel {

// A list of stored documents for the screens. Each row offers the document's id and path and its
// fields by key ("fields"); get(row) gives the same as one map.
class StoredEntriesModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, PathRole, FieldsRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_documents.size()); }
    const QList<Document> &documents() const { return m_documents; }

    // The row's fields, plus "id" and "path" where no field of that name exists; empty when out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

    void clear();
    void append(const Document &document);

Q_SIGNALS:
    void countChanged();

private:
    QList<Document> m_documents;
};

} // namespace orbel
