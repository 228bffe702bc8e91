#include "controllers/timeline/timeline_events.h"

#include <algorithm>

namespace orbel {

QDate TimelineEvents::firstDay() const
{
    return startDates.isEmpty() ? QDate() : startDates.first().date();
}

TimelineEvents buildTimelineEvents(const QList<Fields> &todoTasks, const QList<Fields> &inProgressTasks,
                                   const QList<Fields> &completedTasks)
{
    TimelineEvents result;
    for (const QList<Fields> *list : {&todoTasks, &inProgressTasks, &completedTasks}) {
        for (const Fields &task : *list) {
            const auto start = parseStoredTaskDate(task.string(QStringLiteral("startDate")));
            const auto end = parseStoredTaskDate(task.string(QStringLiteral("endDate")));
            if (!start || !end)
                continue;
            const QDateTime startDate = start->startOfDay();
            result.startDates.append(startDate);
            result.events.append({startDate, end->startOfDay(), task.string(QStringLiteral("taskTitle"))});
        }
    }
    std::sort(result.startDates.begin(), result.startDates.end());
    return result;
}

} // namespace orbel
