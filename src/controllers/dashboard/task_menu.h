#pragma once

#include <QList>
#include <QString>

namespace orbel::dashboard {

// One entry of a task card's actions menu. `operation` names the controller operation a move
// entry starts ("addToTodo", "addToInProgress", "addToCompleted"); "edit" and "delete" otherwise.
struct TaskMenuEntry {
    int value;
    QString text;
    QString operation;
    friend bool operator==(const TaskMenuEntry &, const TaskMenuEntry &) = default;
};

// The four entries, the first two by the task's stored status (not by its column).
QList<TaskMenuEntry> taskMenuEntries(const QString &status);

} // namespace orbel::dashboard
