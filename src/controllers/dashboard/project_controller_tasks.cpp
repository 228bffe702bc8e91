// The task writes of ProjectController: each goes to every member's copy in turn. A task has no id
// shared by the copies; it is found in each by its description and title.
#include "controllers/dashboard/project_controller.h"

#include "backend/store/document_store.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/task.h"

#include <vector>

namespace orbel {

using namespace project_writes;

namespace {

Task taskFrom(const QString &copilot, const QString &endDate, const QString &phase, const QString &pilot,
              int priorityLevel, const QString &startDate, const QString &status, const QString &taskDescription,
              const QString &taskTitle)
{
    Task task;
    task.taskTitle = taskTitle;
    task.phase = phase;
    task.taskDescription = taskDescription;
    task.pilot = pilot;
    task.copilot = copilot;
    task.startDate = startDate;
    task.endDate = endDate;
    task.priorityLevel = priorityLevel;
    task.status = status;
    return task;
}

// Exact and case-sensitive, as the store's equality query compares.
bool isTask(const Document &entry, const QString &taskDescription, const QString &taskTitle)
{
    const auto description = entry.value(QStringLiteral("taskDescription"));
    const auto title = entry.value(QStringLiteral("taskTitle"));
    return description && description->isString() && description->toString() == taskDescription && title
           && title->isString() && title->toString() == taskTitle;
}

Query tasksNamed(const QString &uid, const QString &projectId, const QString &taskDescription, const QString &taskTitle)
{
    return Query::where(paths::tasks(uid, projectId), QStringLiteral("taskDescription"), taskDescription,
                        QStringLiteral("taskTitle"), taskTitle);
}

} // namespace

QCoro::QmlTask ProjectController::addNewTask(const QString &copilot, const QString &endDate, const QString &phase,
                                             const QString &pilot, int priorityLevel, const QString &startDate,
                                             const QString &taskDescription, const QString &taskTitle)
{
    return runAddNewTask(
        taskFrom(copilot, endDate, phase, pilot, priorityLevel, startDate, kTodo, taskDescription, taskTitle));
}

QCoro::QmlTask ProjectController::updateTask(const QString &copilot, const QString &endDate,
                                             const QString &oldTaskDescription, const QString &oldTaskTitle,
                                             const QString &phase, const QString &pilot, int priorityLevel,
                                             const QString &startDate, const QString &status,
                                             const QString &taskDescription, const QString &taskTitle)
{
    return runUpdateTask(
        oldTaskDescription, oldTaskTitle,
        taskFrom(copilot, endDate, phase, pilot, priorityLevel, startDate, status, taskDescription, taskTitle));
}

QCoro::QmlTask ProjectController::addToTodo(const QString &copilot, const QString &endDate, const QString &phase,
                                            const QString &pilot, int priorityLevel, const QString &startDate,
                                            const QString &status, const QString &taskDescription,
                                            const QString &taskTitle)
{
    return runMoveTask(
        status, taskFrom(copilot, endDate, phase, pilot, priorityLevel, startDate, kTodo, taskDescription, taskTitle));
}

QCoro::QmlTask ProjectController::addToInProgress(const QString &copilot, const QString &endDate, const QString &phase,
                                                  const QString &pilot, int priorityLevel, const QString &startDate,
                                                  const QString &status, const QString &taskDescription,
                                                  const QString &taskTitle)
{
    return runMoveTask(status, taskFrom(copilot, endDate, phase, pilot, priorityLevel, startDate, kInProgress,
                                        taskDescription, taskTitle));
}

QCoro::QmlTask ProjectController::addToCompleted(const QString &copilot, const QString &endDate, const QString &phase,
                                                 const QString &pilot, int priorityLevel, const QString &startDate,
                                                 const QString &status, const QString &taskDescription,
                                                 const QString &taskTitle)
{
    return runMoveTask(status, taskFrom(copilot, endDate, phase, pilot, priorityLevel, startDate, kCompleted,
                                        taskDescription, taskTitle));
}

QCoro::QmlTask ProjectController::deleteProjectTask(const QString &status, const QString &taskDescription,
                                                    const QString &taskTitle)
{
    return runDeleteProjectTask(status, taskDescription, taskTitle);
}

QCoro::Task<> ProjectController::runAddNewTask(Task task)
{
    const LifetimeGuard alive(this);
    setTaskUpdating(true);
    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    try {
        for (const QString &uid : uids) {
            co_await m_store.add(paths::tasks(uid, projectId), task.toJson());
            if (!alive)
                co_return;
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        setTaskUpdating(false);
        showWriteError();
        co_return;
    }
    getProjectTasks();
    setTaskUpdating(false);
    m_snackBars.getSuccessSnackBar(QStringLiteral("task added successfully"));
}

QCoro::Task<> ProjectController::runUpdateTask(QString oldTaskDescription, QString oldTaskTitle, Task task)
{
    const LifetimeGuard alive(this);
    setTaskUpdating(true);
    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    try {
        for (const QString &uid : uids) {
            const QList<Document> found =
                co_await m_store.query(tasksNamed(uid, projectId, oldTaskDescription, oldTaskTitle));
            if (!alive)
                co_return;
            // The updates of one copy are issued together and awaited together.
            std::vector<QCoro::Task<>> updates;
            for (const Document &document : found)
                updates.push_back(m_store.update(document.path, task.toJson()));
            for (auto &update : updates) {
                co_await update;
                if (!alive)
                    co_return;
            }
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        setTaskUpdating(false);
        showWriteError();
        co_return;
    }
    getProjectTasks();
    setTaskUpdating(false);
    m_snackBars.getSuccessSnackBar(QStringLiteral("task updated successfully"));
}

QCoro::Task<> ProjectController::runMoveTask(QString fromStatus, Task task)
{
    const LifetimeGuard alive(this);
    StoredEntriesModel *source = nullptr;
    if (task.status == kTodo)
        source = fromStatus == kInProgress ? &m_inProgressTasks : &m_completedTasks;
    else if (task.status == kInProgress)
        source = fromStatus == kTodo ? &m_todoTasks : &m_completedTasks;
    else
        source = fromStatus == kTodo ? &m_todoTasks : &m_inProgressTasks;
    // The board changes at once; the copies follow.
    source->removeIf([&](const Document &entry) { return isTask(entry, task.taskDescription, task.taskTitle); });
    taskList(task.status).append(task.toJson());

    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    const Fields status{{"status", task.status}};
    try {
        for (const QString &uid : uids) {
            const QList<Document> found =
                co_await m_store.query(tasksNamed(uid, projectId, task.taskDescription, task.taskTitle));
            if (!alive)
                co_return;
            for (const Document &document : found)
                issue(m_store.update(document.path, status));
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        showWriteError();
    }
}

QCoro::Task<> ProjectController::runDeleteProjectTask(QString status, QString taskDescription, QString taskTitle)
{
    const LifetimeGuard alive(this);
    taskList(status).removeIf([&](const Document &entry) { return isTask(entry, taskDescription, taskTitle); });

    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    try {
        for (const QString &uid : uids) {
            const QList<Document> found =
                co_await m_store.query(tasksNamed(uid, projectId, taskDescription, taskTitle));
            if (!alive)
                co_return;
            for (const Document &document : found)
                issue(m_store.remove(document.path));
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        showWriteError();
    }
}

} // namespace orbel
