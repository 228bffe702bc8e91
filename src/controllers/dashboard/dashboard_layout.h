#pragma once

namespace orbel::dashboard {

// Which panels the dashboard row holds at the width W its page is given.
struct DashboardPanels {
    bool assets; // the assets section at the left (W > 1800); else it lives in the start drawer only
    bool notes;  // the notes section at the right (W >= 1500)
};
DashboardPanels dashboardPanels(double width);

// The task board's three columns share one row from 1200 up; below they scroll sideways.
bool boardColumnsInOneRow(double width);
inline constexpr double kNarrowBoardColumnWidth = 400;

} // namespace orbel::dashboard
