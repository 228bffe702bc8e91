#pragma once

#include "model/fields.h"
#include "model/record_keys.h"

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

    // A text that is missing or of another kind reads as "", a "noOfProjects" that is no integer
    // as 0.
    static const RecordKeys<User> &storedKeys()
    {
        static const RecordKeys<User> keys{{"name", &User::name},
                                           {"profilePhoto", &User::profilePhoto},
                                           {"email", &User::email},
                                           {"uid", &User::uid},
                                           {"noOfProjects", &User::noOfProjects}};
        return keys;
    }
    static User fromFields(const Fields &fields) { return storedKeys().read(fields); }

    friend bool operator==(const User &, const User &) = default;
};

} // namespace orbel
