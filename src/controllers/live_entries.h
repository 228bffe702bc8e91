#pragma once

#include "backend/store/document_watch.h"
#include "controllers/stored_entries_model.h"

#include <functional>

namespace orbel {

// The order of a list's rows, told two ways that agree: where one new document goes among the
// rows, and which of two documents goes first when an empty list is filled at once.
struct RowOrder {
    std::function<int(const StoredEntriesModel &list, const Document &document)> rowFor;
    std::function<bool(const Document &a, const Document &b)> before;
};

// One list on show that follows a stored collection, or one of several lists that share it (the
// task board's three). Changes land row by row, so views keep their place, open cards stay open
// and rows that did not change are left alone.
struct LiveList {
    StoredEntriesModel *model = nullptr;
    // Whether a stored document belongs in this list; the last list of a group takes the rest.
    std::function<bool(const Document &)> holds;
    // Where documents new to the list go; without a rule, at the end in the order reported.
    RowOrder order;
    // Whether a row this program showed before the store gave it an id is this document: the row
    // takes the stored document's place instead of showing twice.
    std::function<bool(const Document &row, const Document &document)> sameEntry;
    // Whether a reported state of a document is already overtaken by this program's own later
    // write of it, whose report is still to come: such a state is passed over rather than shown
    // for a moment (the first list of a group says it for the group; whole reports are never
    // passed over).
    std::function<bool(const Document &document)> overtaken = {};
};

// Applies one report of a watch to the lists of its collection. An initial report holds the whole
// collection: rows with an id it does not hold go. Each change costs about one pass over small
// per-row keys, not over the rows. An initial report fills lists that are all empty at once, and
// sets rows it finds where they are (the lists have just been read) in one pass.
void applyChanges(const QList<LiveList> &lists, const QList<DocumentChange> &changes, bool initial);

// Row rules for the lists the screens keep.
namespace live_rows {
// By id: the order in which both stores list a collection without an order of its own. Rows
// without an id (not yet saved) are passed over.
extern const RowOrder byId;
// Ordered by "created", oldest first or newest first, as the ordered reads give them; a document
// without "created" goes after every one that has it.
extern const RowOrder byCreatedAscending;
extern const RowOrder byCreatedDescending;
// A row and a stored document are the same entry when these fields hold the same values.
std::function<bool(const Document &, const Document &)> sameFields(QStringList keys);
} // namespace live_rows

} // namespace orbel
