#pragma once

#include "model/fields.h"
#include "model/record_keys.h"

#include <QString>

namespace orbel {

// An asset's stored "created": the time in milliseconds since 1970-01-01 UTC as decimal text, cut
// to its first ten characters (the whole seconds for present-day times; cut, not rounded).
inline QString assetCreatedText(qint64 millisSinceEpoch)
{
    return QString::number(millisSinceEpoch).left(10);
}

// A project's named link. Its stored "type" is always written without a value.
struct Asset {
    QString path;
    QString pathName;
    // assetCreatedText of the moment it was stored; none (left out of toJson) on the list's own
    // entry of an asset whose copies are still being written.
    QString created;

    // "type", "path", "pathName", then "created" when there is one.
    Fields toJson() const
    {
        Fields out{{"type", Value::null()}, {"path", path}, {"pathName", pathName}};
        if (!created.isNull())
            out.append(QStringLiteral("created"), created);
        return out;
    }

    // A text that is missing or of another kind reads as "".
    static const RecordKeys<Asset> &storedKeys()
    {
        static const RecordKeys<Asset> keys{
            {"path", &Asset::path}, {"pathName", &Asset::pathName}, {"created", &Asset::created}};
        return keys;
    }
    static Asset fromFields(const Fields &fields) { return storedKeys().read(fields); }

    friend bool operator==(const Asset &, const Asset &) = default;
};

} // namespace orbel
