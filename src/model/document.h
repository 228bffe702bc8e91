#pragma once

#include "model/fields.h"

#include <QString>

namespace orbel {

// A stored document as the store returns it: its id (the last path segment), its full path
// ("users/u1/projects/p1") and its fields.
struct Document {
    QString id;
    QString path;
    Fields fields;

    std::optional<Value> value(const QString &key) const { return fields.value(key); }
    QString string(const QString &key) const { return fields.string(key); }

    friend bool operator==(const Document &, const Document &) = default;
};

} // namespace orbel
