#pragma once

#include "model/fields.h"

namespace orbel {

struct Project {
    QString projectId;
    QString title;
    QString subtitle;
    QString lead;
    QString copilot;

    Fields toJson() const
    {
        return {
            {"projectId", projectId}, {"title", title}, {"subtitle", subtitle}, {"lead", lead}, {"copilot", copilot}};
    }
};

} // namespace orbel
