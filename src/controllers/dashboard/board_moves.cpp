#include "controllers/dashboard/board_moves.h"

namespace orbel {

namespace dashboard {

const QStringList &boardColumns()
{
    static const QStringList columns{QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")};
    return columns;
}

QString columnOfStatus(const QString &status)
{
    if (status == QLatin1String("todo") || status == QLatin1String("inProgress"))
        return status;
    return QStringLiteral("completed");
}

QString moveOperationTo(const QString &taskStatus, const QString &column)
{
    if (!boardColumns().contains(column) || columnOfStatus(taskStatus) == column)
        return {};
    if (column == QLatin1String("todo"))
        return QStringLiteral("addToTodo");
    if (column == QLatin1String("inProgress"))
        return QStringLiteral("addToInProgress");
    return QStringLiteral("addToCompleted");
}

QString columnBeside(const QString &column, int step)
{
    const qsizetype at = boardColumns().indexOf(column);
    if (at < 0)
        return {};
    const qsizetype beside = at + step;
    return beside >= 0 && beside < boardColumns().size() ? boardColumns().at(beside) : QString();
}

} // namespace dashboard

bool BoardMoves::moveToColumn(ProjectController *controller, const QString &column, const QString &copilot,
                              const QString &endDate, const QString &phase, const QString &pilot, int priorityLevel,
                              const QString &startDate, const QString &status, const QString &taskDescription,
                              const QString &taskTitle) const
{
    const QString operation = dashboard::moveOperationTo(status, column);
    if (!controller || operation.isEmpty())
        return false;
    if (operation == QLatin1String("addToTodo"))
        controller->addToTodo(copilot, endDate, phase, pilot, priorityLevel, startDate, status, taskDescription,
                              taskTitle);
    else if (operation == QLatin1String("addToInProgress"))
        controller->addToInProgress(copilot, endDate, phase, pilot, priorityLevel, startDate, status, taskDescription,
                                    taskTitle);
    else
        controller->addToCompleted(copilot, endDate, phase, pilot, priorityLevel, startDate, status, taskDescription,
                                   taskTitle);
    return true;
}

} // namespace orbel
