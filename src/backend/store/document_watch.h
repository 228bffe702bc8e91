#pragma once

#include "model/document.h"

#include <QList>
#include <QObject>
#include <QString>

namespace orbel {

// One change that a watch reports: a document that appeared or changed, with its fields as they
// are stored now, or one that is gone (its id and path only, no fields).
struct DocumentChange {
    enum class Kind { Added, Changed, Removed };
    Kind kind = Kind::Changed;
    Document document;

    friend bool operator==(const DocumentChange &, const DocumentChange &) = default;
};

// Follows one collection (its own documents, not those of its sub-collections) or one document
// of a store for as long as it lives, and reports on the thread that made it.
//
// The first report holds everything the target holds at that moment, each document as Added, with
// `initial` set: a screen may take it as its read. (A watch that carries on from a read, made by
// DocumentStore::watchAfter, has no such report: it starts with what changed after the read.)
// Every later report holds what changed since the report before it, and nothing that did not
// change; a change made by this program's own writes is reported like any other. A watch that
// loses its connection resumes by itself and reports what it missed; `failed` says it has stopped
// for good (the target cannot be read, say). Nothing is reported once the watch is released.
class DocumentWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed(const QList<orbel::DocumentChange> &changes, bool initial);
    void failed(const QString &message);
};

} // namespace orbel
