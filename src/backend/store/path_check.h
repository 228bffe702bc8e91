#pragma once

#include <QList>
#include <QString>

namespace orbel {

// Both stores refuse malformed paths before touching any data: a document path has an even
// count of segments, a collection path an odd one, and no segment is empty, "." or "..".
// Throw StoreError InvalidArgument otherwise.
void checkDocumentPath(const QString &path);
void checkCollectionPath(const QString &path);

struct Write;
// A commit of at most DocumentStore::MaxCommitWrites writes, each on a document path.
void checkCommit(const QList<Write> &writes);

} // namespace orbel
