#pragma once

#include "model/fields.h"

namespace orbel {

// Member documents are written as the map {"uid", "username"}; see memberFields().
struct ProjectMember {
    QString uid;
    QString username;
};

inline Fields memberFields(const QString &uid, const QString &username)
{
    return {{"uid", uid}, {"username", username}};
}

} // namespace orbel
