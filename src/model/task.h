#pragma once

#include "model/fields.h"

namespace orbel {

struct Task {
    QString taskTitle;
    QString phase;
    QString taskDescription;
    QString pilot;
    QString copilot;
    QString startDate;
    QString endDate;
    qint64 priorityLevel = 2;
    QString status;

    // Note: "status" is written before "priorityLevel", unlike the field order above.
    Fields toJson() const
    {
        return {{"taskTitle", taskTitle}, {"phase", phase},     {"taskDescription", taskDescription},
                {"pilot", pilot},         {"copilot", copilot}, {"startDate", startDate},
                {"endDate", endDate},     {"status", status},   {"priorityLevel", priorityLevel}};
    }
};

} // namespace orbel
