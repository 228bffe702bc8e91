#pragma once

#include "model/fields.h"
#include "model/record_keys.h"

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

    // The nine keys in the order toJson writes them. A text that is missing or of another kind
    // reads as "", a "priorityLevel" that is no integer as 0 (which no priority choice has).
    static const RecordKeys<Task> &storedKeys()
    {
        static const RecordKeys<Task> keys{
            {"taskTitle", &Task::taskTitle}, {"phase", &Task::phase},     {"taskDescription", &Task::taskDescription},
            {"pilot", &Task::pilot},         {"copilot", &Task::copilot}, {"startDate", &Task::startDate},
            {"endDate", &Task::endDate},     {"status", &Task::status},   {"priorityLevel", &Task::priorityLevel}};
        return keys;
    }
    static Task fromFields(const Fields &fields) { return storedKeys().read(fields); }

    friend bool operator==(const Task &, const Task &) = default;
};

} // namespace orbel
