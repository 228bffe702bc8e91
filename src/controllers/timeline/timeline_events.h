#pragma once

#include "model/fields.h"
#include "model/gantt_event.h"
#include "model/task_date.h"

#include <QDate>
#include <QList>

namespace orbel {

// The chart's events, one per task, and every task's start date.
struct TimelineEvents {
    GanttEvents events;          // to-do tasks first, then in progress, then completed, each in list order
    QList<QDateTime> startDates; // ascending
    // The chart's first day: the earliest start; invalid without events.
    QDate firstDay() const;
};

// Builds the events from the three task lists as stored (each task's fields by key). A task whose
// start or end date cannot be read is left out of the chart.
TimelineEvents buildTimelineEvents(const QList<Fields> &todoTasks, const QList<Fields> &inProgressTasks,
                                   const QList<Fields> &completedTasks);

} // namespace orbel
