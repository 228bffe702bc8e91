#include "controllers/dashboard/task_due.h"

#include "controllers/dashboard/project_writes.h"
#include "model/task_date.h"

namespace orbel::dashboard {

bool isPastEndDate(const QString &endDate, const QString &status, QDate today)
{
    if (status == project_writes::kCompleted)
        return false;
    const std::optional<QDate> end = parseStoredTaskDate(endDate);
    return end && *end < today;
}

} // namespace orbel::dashboard
