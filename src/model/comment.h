#pragma once

#include "model/fields.h"
#include "model/record_keys.h"

#include <QDateTime>

namespace orbel {

// One note of a project's notes stream: a text ("type" "text", the typed text in "comment") or a
// shared file ("type" "file", its download address in "comment", its stored name in "filename").
struct Comment {
    QString type;
    QString comment;
    QString username;
    QString filename;
    QDateTime created;

    // "type", "comment", "username", then "filename" for a file comment only, then "created".
    Fields toJson() const
    {
        Fields out{{"type", type}, {"comment", comment}, {"username", username}};
        if (type == QLatin1String("file"))
            out.append(QStringLiteral("filename"), filename);
        out.append(QStringLiteral("created"), Value::timestamp(created));
        return out;
    }

    // The notes stream reads a note's four texts as text: one that is missing or of another kind
    // reads as "null" (which no visible part of a text comment uses); a "created" that is no
    // timestamp reads as no moment.
    static const RecordKeys<Comment> &storedKeys()
    {
        static const QString none = QStringLiteral("null");
        static const RecordKeys<Comment> keys{{"type", &Comment::type, none},
                                              {"comment", &Comment::comment, none},
                                              {"username", &Comment::username, none},
                                              {"filename", &Comment::filename, none},
                                              {"created", &Comment::created}};
        return keys;
    }
    static Comment fromFields(const Fields &fields) { return storedKeys().read(fields); }

    friend bool operator==(const Comment &, const Comment &) = default;
};

} // namespace orbel
