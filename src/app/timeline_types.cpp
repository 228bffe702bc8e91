#include "app/timeline_types.h"

#include "controllers/timeline/timeline_controller.h"
#include "ui/gantt/gantt_chart_state.h"
#include "ui/gantt/gantt_page_item.h"

#include <QQmlEngine>

namespace orbel {

void registerTimelineTypes()
{
    constexpr const char *uri = "Orbel.Core";
    qmlRegisterAnonymousType<GanttEventList>(uri, 1);
    qmlRegisterType<TimelineController>(uri, 1, 0, "TimelineController");
    qmlRegisterType<GanttChartState>(uri, 1, 0, "GanttChartState");
    qmlRegisterType<GanttPageItem>(uri, 1, 0, "GanttPageItem");
}

} // namespace orbel
