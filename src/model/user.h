#pragma once

#include "model/fields.h"

namespace orbel {

struct User {
    QString name;
    QString profilePhoto;
    QString email;
    QString uid;
    qint64 noOfProjects = 0;

    Fields toJson() const
    {
        return {{"name", name},
                {"profilePhoto", profilePhoto},
                {"email", email},
                {"uid", uid},
                {"noOfProjects", noOfProjects}};
    }
};

} // namespace orbel
