#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace orbel {

// One bar of the Gantt chart: from its start to its end date (local date-times) with a row label.
struct GanttAbsoluteEvent {
    QDateTime startDate;
    QDateTime endDate;
    QString label;

    // The later of the event's start and the chart's first day.
    QDateTime getStartDateInclusive(const QDateTime &firstDay) const;
    // The calendar day after the event's end date, at midnight.
    QDateTime getEndDateExeclusive() const;
    // Its day, without the local time of its midnight (which costs a time-zone lookup).
    QDate endDayExclusive() const;

    friend bool operator==(const GanttAbsoluteEvent &, const GanttAbsoluteEvent &) = default;
};

using GanttEvents = QList<GanttAbsoluteEvent>;

} // namespace orbel
