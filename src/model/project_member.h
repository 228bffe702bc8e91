#pragma once

#include "model/fields.h"
#include "model/record_keys.h"

namespace orbel {

// Member documents are written as the map {"uid", "username"}; see memberFields().
struct ProjectMember {
    QString uid;
    QString username;

    // A text that is missing or of another kind reads as "".
    static const RecordKeys<ProjectMember> &storedKeys()
    {
        static const RecordKeys<ProjectMember> keys{{"uid", &ProjectMember::uid},
                                                    {"username", &ProjectMember::username}};
        return keys;
    }
    static ProjectMember fromFields(const Fields &fields) { return storedKeys().read(fields); }

    friend bool operator==(const ProjectMember &, const ProjectMember &) = default;
};

inline Fields memberFields(const QString &uid, const QString &username)
{
    return {{"uid", uid}, {"username", username}};
}

} // namespace orbel
