#pragma once

#include "model/fields.h"

#include <QString>

namespace orbel {

// A stored document as the store returns it: its id (the last path segment), its full path
// ("users/u1/projects/p1") and its fields. The path is made when asked for from the id and the
// collection it ends in, and the documents of one read share that collection's text, so that a
// long list holds each document's id once and no path of its own.
class Document {
public:
    Document() = default;
    // Any id and path, kept as they are given; a path that ends in "/" and the id keeps only
    // its collection.
    Document(QString id, const QString &path, Fields fields);
    // The document `id` of `collection` ("users/u1/projects"): its path is the collection, "/"
    // and the id. The collection's text is shared, not copied.
    static Document inCollection(const QString &collection, QString id, Fields fields);

    const QString &id() const { return m_id; }
    QString path() const;

    Fields fields;

    std::optional<Value> value(const QString &key) const { return fields.value(key); }
    QString string(const QString &key) const { return fields.string(key); }

    // Equal when the ids, the paths and the fields are.
    friend bool operator==(const Document &, const Document &) = default;

private:
    QString m_id;
    // The path's collection; the whole path when it does not end in "/" and the id.
    QString m_parent;
    bool m_wholePath = true;
};

} // namespace orbel
