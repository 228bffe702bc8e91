#pragma once

#include "controllers/dashboard/project_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orbel {

namespace dashboard {

// The board's columns, left to right, by their status strings ("todo", "inProgress",
// "completed").
const QStringList &boardColumns();

// The column a task of that stored status sits in: any status but "todo" and "inProgress"
// belongs to the completed column.
QString columnOfStatus(const QString &status);

// The operation of the actions menu that takes a task of that stored status to `column`
// ("addToTodo", "addToInProgress", "addToCompleted"), or empty when the task is there already
// or `column` is none of the board's.
QString moveOperationTo(const QString &taskStatus, const QString &column);

// The column `step` places right (positive) or left (negative) of `column`, or empty past an end.
QString columnBeside(const QString &column, int step);

} // namespace dashboard

// The board's moves by dragging and by keys (QML singleton "BoardMoves"): a task taken to
// another column goes through the same operation its actions menu would start.
class BoardMoves : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString columnOfStatus(const QString &status) const { return dashboard::columnOfStatus(status); }
    Q_INVOKABLE QString moveOperationTo(const QString &taskStatus, const QString &column) const
    {
        return dashboard::moveOperationTo(taskStatus, column);
    }
    Q_INVOKABLE QString columnBeside(const QString &column, int step) const
    {
        return dashboard::columnBeside(column, step);
    }

    // Starts the move of the task with these stored values to `column` and says whether there
    // was one to start; the controller changes its lists at once and writes every copy after.
    // After the column, the values come in the order of the move operations' arguments.
    Q_INVOKABLE bool moveToColumn(orbel::ProjectController *controller, const QString &column, const QString &copilot,
                                  const QString &endDate, const QString &phase, const QString &pilot, int priorityLevel,
                                  const QString &startDate, const QString &status, const QString &taskDescription,
                                  const QString &taskTitle) const;
};

} // namespace orbel
