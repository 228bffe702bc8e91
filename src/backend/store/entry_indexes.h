#pragma once

#include "backend/store/document_store.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

struct sqlite3;

// The workspace's indexes of documents by the fields that identify an entry across the members'
// copies: a task by its "taskTitle" and "taskDescription", an asset by its "path". A query for
// those fields reads only the documents that hold the values asked for, not the whole collection.
//
// The indexes are built on the SQL function orbel_string_field(fields, key): the string that the
// field blob holds under the key (its UTF-8 bytes as text, so equal exactly when the bytes are
// equal), NULL when the key holds something else or is absent, and an empty blob when the blob
// is damaged, so that a query through an index still meets every damaged document of its
// collection and fails on it as a read of every document would. Every connection that writes
// documents needs the function: SQLite alone can read a workspace but not change its documents.
namespace orbel::entry_indexes {

// Adds orbel_string_field to a connection; gives SQLite's result code.
int addFunction(sqlite3 *db);

// The statements that make the indexes (schema version 3). An index once made keeps its
// statement: one that changes needs a new schema version.
QStringList schemaStatements();

// The part of a query's WHERE clause that reads through an index, with its values: a condition on
// the index's fields that the filters name, from its first field on. Its parameters are numbered
// from `firstParameter`; the values are UTF-8, to be bound as text. Nothing when no index starts
// with a field of the filters.
struct Lookup {
    // The index, to be named in the query (INDEXED BY): the documents of a collection lie
    // together in the table, and without it SQLite may take reading them all for the cheaper way.
    QByteArray index;
    QByteArray where; // " AND orbel_string_field(fields, '...') IN (?n, x'') ..."
    QList<QByteArray> values;
};
std::optional<Lookup> lookupFor(const QList<QueryFilter> &filters, int firstParameter);

} // namespace orbel::entry_indexes
