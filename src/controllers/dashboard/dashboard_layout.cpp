#include "controllers/dashboard/dashboard_layout.h"

namespace orbel::dashboard {

DashboardPanels dashboardPanels(double width)
{
    return {width > 1800, width >= 1500};
}

bool boardColumnsInOneRow(double width)
{
    return width >= 1200;
}

} // namespace orbel::dashboard
