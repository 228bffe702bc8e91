#pragma once

#include "model/fields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>

namespace orbel {

// The stored form of a document's fields: one compact blob that keeps the key order and the exact
// value kinds. Layout: a format byte, the field count, then per field the key, a kind byte and
// the value (8 bytes little-endian for integers and timestamps, length and UTF-8 bytes for
// strings). Counts and lengths are LEB128 varints.
QByteArray encodeFields(const Fields &fields);

// Decodes blobs. Keys repeat from document to document, so a reader shares one QString per key
// across the documents it decodes (and one list of them across documents holding the same keys
// in the same order), and so do many short values (a status, a phase, a name): a
// reader shares those of a key while they keep repeating.
class FieldBlobReader {
public:
    // The fields, or nothing when the blob is damaged.
    std::optional<Fields> decode(QByteArrayView blob);

    // Whether `key` holds a string whose UTF-8 bytes equal `utf8`, without decoding the
    // document; nothing when the blob is damaged.
    static std::optional<bool> holdsString(QByteArrayView blob, QByteArrayView key, QByteArrayView utf8);

    // What `key` holds, with the whole blob checked as decode checks it: a string (its UTF-8
    // bytes, a view into the blob), something else or nothing (NoString), or a damaged blob.
    struct StringField {
        enum class State { String, NoString, Damaged };
        State state = State::NoString;
        QByteArrayView utf8;
    };
    static StringField stringField(QByteArrayView blob, QByteArrayView key);

private:
    // The key of these bytes, shared when it is one of the first keys met; gives its place among
    // the shared keys, or -1 for a key past them.
    qsizetype sharedKey(QByteArrayView bytes, QString &key);

    // The string of these bytes, the value of the shared key at `place` (-1 for none).
    QString stringValue(qsizetype place, QByteArrayView utf8);

    QList<std::pair<QByteArray, QString>> m_keys;
    qsizetype m_next = 0;
    struct SharedValues {
        QList<std::pair<QByteArray, QString>> values;
        int looks = 0;
        int hits = 0;
    };
    QList<SharedValues> m_values; // by the key's place
    // The keys of the document decoded last, in its order.
    QStringList m_lastKeys;
};

} // namespace orbel
