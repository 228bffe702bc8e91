#include "seeding/seeded_task.h"

#include "model/task_date.h"

namespace orbel::seeding {

namespace {

QString assignee(const QStringList &people, int i)
{
    if (people.isEmpty() || people[i % people.size()].isEmpty())
        return QString();
    return QStringLiteral("@") + people[i % people.size()];
}

} // namespace

Task seededTask(int i, const QStringList &people, QDate firstDay)
{
    static const char *const statuses[] = {"todo", "inProgress", "completed"};
    const QDate start = firstDay.addDays(i % 300);
    Task t;
    t.taskTitle = QStringLiteral("Task %1: align the optical bench").arg(i);
    t.phase = QString::fromLatin1(i % 2 ? "Optical Design" : "3D Design");
    t.taskDescription = QStringLiteral("Check the mounts, measure the offsets and write down step %1.").arg(i * 7);
    t.pilot = assignee(people, i);
    t.copilot = assignee(people, i + 1);
    t.startDate = taskDateText(start);
    t.endDate = taskDateText(start.addDays(3 + i % 40));
    t.status = QString::fromLatin1(statuses[i % 3]);
    t.priorityLevel = 1 + i % 3;
    return t;
}

} // namespace orbel::seeding
