#pragma once

#include <QtGlobal>

namespace orbel {

class WorkspaceDatabase;

// What a database file is to Orbel, found by reading it only.
enum class WorkspaceKind {
    Empty,     // no schema at all: a new workspace
    Unstamped, // exactly the schema of a workspace made before workspaces carried Orbel's id
    Older,     // Orbel's, from an older schema version
    Current,   // Orbel's, of this version
    Newer,     // Orbel's, written by a newer version
    Foreign,   // anything else: another program's database
};

namespace workspace_schema {

// Stored in the database header (`PRAGMA application_id`): "ORBL".
constexpr qint32 ApplicationId = 0x4f52424c;
// 1: documents, accounts, settings; 2: the change log of the documents; 3: the indexes of the
// fields that identify an entry (see entry_indexes.h); 4: the documents of a collection stored
// side by side.
constexpr int Version = 4;

WorkspaceKind inspect(WorkspaceDatabase &db);
// Creates what is missing of this version's schema and stamps the file as Orbel's; to be run in
// a write transaction.
void create(WorkspaceDatabase &db);

} // namespace workspace_schema

} // namespace orbel
