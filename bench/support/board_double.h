#pragma once

// The task board's side of the project controller for the board benchmarks: three lists of
// tasks made beforehand, handed over the way a read hands them over.

#include "controllers/stored_entries_model.h"
#include "model/task.h"
#include "support/board_view.h"

#include <QObject>
#include <QQuickItem>

namespace orbel::bench {

// One column's tasks as a read of the store gives them.
inline QList<Document> columnTasks(int column, int count)
{
    const char *statuses[] = {"todo", "inProgress", "completed"};
    QList<Document> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Fields fields{{"taskTitle", QStringLiteral("Task %1 of the bench").arg(i)},
                            {"phase", i % 2 ? "Optical Design" : "3D Design"},
                            {"taskDescription", "Align the mounts and measure the focal length again."},
                            {"pilot", "@Ada Lovelace"},
                            {"copilot", "@Bob Ray"},
                            {"startDate", "2025/3/7"},
                            {"endDate", "2025/4/7"},
                            {"status", statuses[column]},
                            {"priorityLevel", 1 + i % 3}};
        const QString id = QStringLiteral("t%1-%2").arg(column).arg(i);
        tasks.append({id, QStringLiteral("users/u/projects/p/tasks/") + id, fields});
    }
    return tasks;
}

// The project controller's side that the board reads: the three lists and the busy flag.
class BoardDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(orbel::StoredEntriesModel *todoTasks READ todoTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *inProgressTasks READ inProgressTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *completedTasks READ completedTasks CONSTANT)
    Q_PROPERTY(bool isTaskUpdating READ isTaskUpdating CONSTANT)
public:
    // Hands the read over the way the controller does, one whole list per column.
    void fill(const QList<Document> (&columns)[3])
    {
        m_todo.replace(columns[0]);
        m_inProgress.replace(columns[1]);
        m_completed.replace(columns[2]);
    }
    StoredEntriesModel *todoTasks() { return &m_todo; }
    StoredEntriesModel *inProgressTasks() { return &m_inProgress; }
    StoredEntriesModel *completedTasks() { return &m_completed; }
    bool isTaskUpdating() const { return false; }

private:
    StoredEntriesModel m_todo{Task::storedKeys()}, m_inProgress{Task::storedKeys()}, m_completed{Task::storedKeys()};
};

} // namespace orbel::bench
