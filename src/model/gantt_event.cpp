#include "model/gantt_event.h"

namespace orbel {

QDateTime GanttAbsoluteEvent::getStartDateInclusive(const QDateTime &firstDay) const
{
    return startDate < firstDay ? firstDay : startDate;
}

QDateTime GanttAbsoluteEvent::getEndDateExeclusive() const
{
    return endDayExclusive().startOfDay();
}

QDate GanttAbsoluteEvent::endDayExclusive() const
{
    return endDate.date().addDays(1);
}

} // namespace orbel
