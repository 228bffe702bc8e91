#include "backend/store/path_check.h"

#include "backend/store/document_store.h"
#include "backend/store/store_error.h"

#include <QList>
#include <QStringView>

namespace orbel {

namespace {

// Segments "." and ".." would name another resource once a path is part of an address.
bool wellFormed(const QString &path, bool document)
{
    if (path.isEmpty())
        return false;
    qsizetype segments = 0;
    for (const QStringView segment : QStringView(path).split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
        ++segments;
    }
    return (segments % 2 == 0) == document;
}

} // namespace

void checkDocumentPath(const QString &path)
{
    if (!wellFormed(path, true))
        throw StoreError(StoreError::Code::InvalidArgument, QStringLiteral("\"%1\" is not a document path.").arg(path));
}

void checkCollectionPath(const QString &path)
{
    if (!wellFormed(path, false))
        throw StoreError(StoreError::Code::InvalidArgument,
                         QStringLiteral("\"%1\" is not a collection path.").arg(path));
}

void checkCommit(const QList<Write> &writes)
{
    if (writes.size() > DocumentStore::MaxCommitWrites)
        throw StoreError(StoreError::Code::InvalidArgument, QStringLiteral("A commit takes at most %1 writes, not %2.")
                                                                .arg(DocumentStore::MaxCommitWrites)
                                                                .arg(writes.size()));
    for (const Write &write : writes)
        checkDocumentPath(write.path);
}

} // namespace orbel
