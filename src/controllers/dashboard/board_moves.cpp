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

bool BoardMoves::moveToColumn(ProjectController *controller, const QVariantMap &task, const QString &column) const
{
    const auto text = [&task](const char *key) {
        const QVariant value = task.value(QLatin1String(key));
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    };
    const QString operation = dashboard::moveOperationTo(text("status"), column);
    if (!controller || operation.isEmpty())
        return false;
    // The card's stored fields as they stand, as the actions menu hands them over.
    const int priority = task.value(QStringLiteral("priorityLevel")).toInt();
    const QString copilot = text("copilot"), endDate = text("endDate"), phase = text("phase"), pilot = text("pilot"),
                  startDate = text("startDate"), status = text("status"), description = text("taskDescription"),
                  title = text("taskTitle");
    if (operation == QLatin1String("addToTodo"))
        controller->addToTodo(copilot, endDate, phase, pilot, priority, startDate, status, description, title);
    else if (operation == QLatin1String("addToInProgress"))
        controller->addToInProgress(copilot, endDate, phase, pilot, priority, startDate, status, description, title);
    else
        controller->addToCompleted(copilot, endDate, phase, pilot, priority, startDate, status, description, title);
    return true;
}

} // namespace orbel
