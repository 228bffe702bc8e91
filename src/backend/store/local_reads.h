#pragma once

#include "backend/store/document_store.h"
#include "backend/store/workspace_database.h"
#include "model/document.h"

#include <QList>
#include <QString>

#include <optional>

namespace orbel {

// Reads of the local store's documents, on the connection of the thread that calls them.
// Damaged fields throw StoreError.
std::optional<Document> findDocument(WorkspaceDatabase &db, const QString &collection, const QString &id);
QList<Document> readCollection(WorkspaceDatabase &db, const QString &collection);
QList<Document> readQuery(WorkspaceDatabase &db, const Query &query);

// The statement that reads the documents a query may find: the collection is parameter 1, and
// `texts` (UTF-8) are bound as text from parameter 2 on. The query's filters are checked on every
// document it reads all the same.
struct QuerySql {
    QByteArray sql;
    QList<QByteArray> texts;
};
QuerySql querySql(const Query &query);

} // namespace orbel
