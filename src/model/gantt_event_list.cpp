#include "model/gantt_event_list.h"

namespace orbel {

void GanttEventList::setEvents(GanttEvents events)
{
    m_events = std::move(events);
    Q_EMIT changed();
}

} // namespace orbel
