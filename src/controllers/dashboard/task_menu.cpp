#include "controllers/dashboard/task_menu.h"

namespace orbel::dashboard {

QList<TaskMenuEntry> taskMenuEntries(const QString &status)
{
    const TaskMenuEntry toTodo{0, QStringLiteral("Add to Todo"), QStringLiteral("addToTodo")};
    const TaskMenuEntry toInProgress{0, QStringLiteral("Add to Inprogress"), QStringLiteral("addToInProgress")};
    const TaskMenuEntry toCompleted{0, QStringLiteral("Add to Completed"), QStringLiteral("addToCompleted")};
    QList<TaskMenuEntry> moves;
    if (status == QLatin1String("todo"))
        moves = {toInProgress, toCompleted};
    else if (status == QLatin1String("inProgress"))
        moves = {toTodo, toCompleted};
    else
        moves = {toTodo, toInProgress};
    moves[0].value = 1;
    moves[1].value = 2;
    return moves
           + QList<TaskMenuEntry>{{3, QStringLiteral("Edit"), QStringLiteral("edit")},
                                  {4, QStringLiteral("Delete"), QStringLiteral("delete")}};
}

} // namespace orbel::dashboard
