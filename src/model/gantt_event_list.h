#pragma once

#include "model/gantt_event.h"

#include <QObject>

namespace orbel {

// The chart's events as one object that screens hand from the timeline to the chart view
// without copying them through script.
class GanttEventList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    using QObject::QObject;

    const GanttEvents &events() const { return m_events; }
    void setEvents(GanttEvents events);
    int count() const { return int(m_events.size()); }

Q_SIGNALS:
    void changed();

private:
    GanttEvents m_events;
};

} // namespace orbel
