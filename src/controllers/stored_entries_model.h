#pragma once

#include "model/document.h"
#include "model/record_keys.h"

#include <QAbstractListModel>
#include <QList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace orbel {

// A list of stored entries for the screens: documents as the store returned them, or plain field
// maps added locally (no id, no path). Each row offers the document's id and path, and one named
// role per stored key of the list's record (a task's nine, a note's, an asset's, a member's or a
// user's), each read by that key's rule on bad data, so a role always holds its kind: a view
// never meets a missing value or another kind. get(row) gives the row as one map, value(row, key)
// one field as stored. Every change is announced row by row (insert, remove), so views keep their
// place in long lists.
class StoredEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists come from the controllers")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, PathRole, FirstKeyRole };

    explicit StoredEntriesModel(QObject *parent = nullptr);
    // A long list lets go of its rows on the thread pool (see the .cpp).
    ~StoredEntriesModel() override;
    // Rows with one role per key (roles FirstKeyRole on, in the keys' order), named after it.
    template<typename Record>
    explicit StoredEntriesModel(const RecordKeys<Record> &rowKeys, QObject *parent = nullptr)
        : StoredEntriesModel(parent)
    {
        m_roleKeys = rowKeys.keys();
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_documents.size()); }
    const QList<Document> &documents() const { return m_documents; }

    // The row's fields, plus "id" and "path" where the row has them and no field of that name
    // exists; empty when out of range.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The row's field `key`; an absent key (or row) gives no value.
    Q_INVOKABLE QVariant value(int row, const QString &key) const;

    void clear();
    void append(const Document &document);
    void append(const Fields &fields) { append(Document{{}, {}, fields}); }
    void prepend(const Fields &fields);
    // The list holds exactly these documents afterwards.
    void replace(const QList<Document> &documents);
    // Row by row, for changes that arrive while the list is on show.
    void insert(int row, const Document &document);
    void set(int row, const Document &document);
    void removeAt(int row) { removeRange(row, row); }
    // The row of the document with this id; -1 when none (rows added locally have no id).
    int rowOf(const QString &id) const;
    // The first row with an id that sorts after `id` (rows without an id are passed over); the
    // count when there is none.
    int firstRowAfter(const QString &id) const;
    // Whether some row has no id.
    bool hasRowsWithoutId() const { return m_withoutId > 0; }
    // The fields that name an entry, for removeEntries; set before the first row comes. Each row
    // then keeps a hash of their values.
    void setEntryKeys(QStringList keys) { m_entryKeys = std::move(keys); }
    // Removes every row whose entry keys hold exactly these strings, in the order of the keys
    // (exact, case-sensitive; a row lacking one, or holding another kind, is none of them), and
    // returns how many went. Looks through the rows' hashes, not the rows.
    int removeEntries(const QStringList &values);
    // Removes every row the predicate holds for; returns how many went.
    template<typename Predicate>
    int removeIf(Predicate matches)
    {
        int removed = 0;
        for (int row = int(m_documents.size()) - 1; row >= 0; --row) {
            if (!matches(m_documents.at(row)))
                continue;
            int first = row;
            while (first > 0 && matches(m_documents.at(first - 1)))
                --first;
            removeRange(first, row);
            removed += row - first + 1;
            row = first;
        }
        return removed;
    }

Q_SIGNALS:
    void countChanged();

private:
    // What the searches by id read of each row, so that they go through one small array instead
    // of every row's id: a hash of the id, and its first four characters as one number that
    // orders as the ids do where they differ.
    struct IdKey {
        size_t hash = 0;
        quint64 prefix = 0;
        // The hash of the entry keys' values; 0 without entry keys.
        size_t entry = 0;
    };
    IdKey keyOf(const Document &document) const;
    static quint64 prefixOf(const QString &id);
    void removeRange(int first, int last);
    void noteAdded(const Document &document, int delta);
    // Keys the rows up to `rows` that have none yet; every search and change keys them all first.
    void keyRows(qsizetype rows) const;
    void keyAll() const { keyRows(m_documents.size()); }

    QList<StoredKey> m_roleKeys;
    QList<Document> m_documents;
    // The keys of the first rows, in row order. A long list read at once shows before its rows
    // are keyed: they are keyed a slice at a time after that (m_keying), or all at once when a
    // search or a change comes first.
    mutable std::vector<IdKey> m_keys;
    QTimer m_keying;
    int m_withoutId = 0;
    QStringList m_entryKeys;
};

} // namespace orbel
