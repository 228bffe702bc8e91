#pragma once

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

} // namespace orbel
