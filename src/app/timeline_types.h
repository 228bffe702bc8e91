#pragma once

namespace orbel {

// The timeline screen's C++ types under "import Orbel.Core": TimelineController, GanttChartState
// and GanttPageItem.
void registerTimelineTypes();

} // namespace orbel
