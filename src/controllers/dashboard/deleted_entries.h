#pragma once

#include "backend/store/document_store.h"
#include "controllers/lifetime_guard.h"
#include "controllers/stored_entries_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>

namespace orbel {

// What one deletion took away, kept so that it can be put back: the list rows as they stood and
// every stored document the deletion found in the members' copies (path and fields, member by
// member). It also follows the deletion itself, which walks the copies one after the other and
// issues removals it does not wait for: only once all of them are through may the documents be
// written back, or a late removal would take away what was put back.
class DeletedEntries : public QObject {
    Q_OBJECT
public:
    struct Row {
        int row;
        Document entry;
    };

    explicit DeletedEntries(QString projectId) : m_projectId(std::move(projectId)) {}

    QString projectId() const { return m_projectId; }
    const QList<Row> &rows() const { return m_rows; }
    const QList<Document> &stored() const { return m_stored; }

    // Takes every row the predicate holds for out of the list, noting where each stood.
    template<typename Predicate>
    void takeRows(StoredEntriesModel &list, Predicate matches)
    {
        const QList<Document> &documents = list.documents();
        for (int row = 0; row < documents.size(); ++row)
            if (matches(documents.at(row)))
                m_rows.append({row, documents.at(row)});
        list.removeIf(matches);
    }

    // One copy's step of the deletion: queries it, notes every document found and issues its
    // removal without waiting. Stops once `alive` says the controller is gone.
    static QCoro::Task<> removeEachFound(DocumentStore &store, LifetimeGuard alive, Query query,
                                         std::shared_ptr<DeletedEntries> deleted);
    // The deletion has been through every copy it will reach (or stopped on a failure).
    void walked();
    // The walk is over and every removal it issued has answered.
    bool settled() const { return !m_walking && m_pendingRemovals == 0; }
    // Waits until settled().
    QCoro::Task<> untilSettled();

Q_SIGNALS:
    void settledChanged();

private:
    static QCoro::Task<> removeNoted(DocumentStore &store, QString path, std::shared_ptr<DeletedEntries> deleted);
    void removalAnswered();

    QString m_projectId;
    QList<Row> m_rows;
    QList<Document> m_stored;
    bool m_walking = true;
    int m_pendingRemovals = 0;
};

} // namespace orbel
