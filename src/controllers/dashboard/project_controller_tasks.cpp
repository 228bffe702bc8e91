// The task writes of ProjectController: each goes to every member's copy in turn. A task has no id
// shared by the copies; it is found in each by its description and title.
#include "controllers/dashboard/project_controller.h"

#include "backend/store/document_store.h"
#include "controllers/dashboard/deleted_entries.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/live_entries.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/task.h"

#include <QCoroSignal>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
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

QCoro::Task<> ProjectController::writeTaskToEachMember(std::function<QCoro::Task<>(const QString &uid)> step,
                                                       std::function<QList<DocumentChange>()> written, QString done)
{
    const LifetimeGuard alive(this);
    const QString projectId = m_projectId, userId = m_userId;
    setTaskUpdating(true);
    try {
        if (!co_await eachMemberInTurn(step))
            co_return;
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        setTaskUpdating(false);
        showWriteError();
        co_return;
    }
    // Before the busy state ends, so that the board's next frame shows the write. A project opened
    // meanwhile has read lists of its own.
    if (projectId == m_projectId && userId == m_userId) {
        if (!m_watches.tasks || m_tasksReading)
            getProjectTasks();
        else
            applyChanges(taskLists(), written(), false);
    }
    setTaskUpdating(false);
    m_snackBars.getSuccessSnackBar(done);
}

namespace {

// What a write did to the signed-in user's copy, as the watch of the copy reports it later: the
// lists take it at once, and the report then finds the rows already as it says.
using Written = std::shared_ptr<QList<DocumentChange>>;

QCoro::Task<> addRecorded(DocumentStore &store, QString collection, Fields fields, Written written)
{
    const QString id = co_await store.add(collection, fields);
    written->append({DocumentChange::Kind::Added, Document::inCollection(collection, id, fields)});
}

} // namespace

QCoro::Task<> ProjectController::runAddNewTask(Task task)
{
    auto written = std::make_shared<QList<DocumentChange>>();
    return writeTaskToEachMember(
        [&store = m_store, projectId = m_projectId, userId = m_userId, fields = task.toJson(),
         written](const QString &uid) {
            if (uid == userId)
                return addRecorded(store, paths::tasks(uid, projectId), fields, written);
            return added(store.add(paths::tasks(uid, projectId), fields));
        },
        [written] { return *written; }, QStringLiteral("task added successfully"));
}

namespace {

// Every task of one copy that the query finds gets all of `fields`; the updates of the copy are
// issued together and awaited together. `written`, for the copy the lists show, gets each task as
// it is stored afterwards.
QCoro::Task<> updateEachFound(DocumentStore &store, LifetimeGuard alive, Query query, Fields fields, Written written)
{
    const QList<Document> found = co_await store.query(std::move(query));
    if (!alive)
        co_return;
    std::vector<QCoro::Task<>> updates;
    for (const Document &document : found)
        updates.push_back(store.update(document.path(), fields));
    for (auto &update : updates) {
        co_await update;
        if (!alive)
            co_return;
    }
    if (!written)
        co_return;
    for (Document document : found) {
        for (const auto &[key, value] : fields)
            document.fields.insert(key, value); // as the store merges an update
        written->append({DocumentChange::Kind::Changed, std::move(document)});
    }
}

} // namespace

QCoro::Task<> ProjectController::unlessChangedElsewhere(QString taskDescription, QString taskTitle, QString status,
                                                        std::function<QCoro::Task<>()> write)
{
    const LifetimeGuard alive(this);
    // One at a time: a card moved twice in a row (Ctrl+Right, Ctrl+Right) is checked against the
    // copy its first move has written, not taken for another member's change.
    while (m_checkedTaskWriteRunning) {
        co_await qCoro(this, &ProjectController::checkedTaskWriteEnded);
        if (!alive)
            co_return;
    }
    m_checkedTaskWriteRunning = true;
    const auto ended = qScopeGuard([this, alive] {
        if (!alive)
            return;
        m_checkedTaskWriteRunning = false;
        Q_EMIT checkedTaskWriteEnded();
    });
    // A move's updates are issued without waiting; the copy is checked once they have landed, so
    // that where an update takes its time (a network), the card's own last move is not found
    // undone and taken for another member's change.
    while (m_moveUpdatesLanding > 0) {
        co_await qCoro(this, &ProjectController::moveUpdatesLanded);
        if (!alive)
            co_return;
    }
    bool asShown = true;
    try {
        const QList<Document> stored =
            co_await m_store.query(tasksNamed(m_userId, m_projectId, taskDescription, taskTitle));
        if (!alive)
            co_return;
        asShown = !stored.isEmpty() && std::all_of(stored.begin(), stored.end(), [&](const Document &task) {
            const auto value = task.value(QStringLiteral("status"));
            return value && value->isString() && value->toString() == status;
        });
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        // Not known to have changed: the write goes ahead and reports its own failure.
    }
    if (!asShown) {
        m_snackBars.getErrorSnackBar(kChangedElsewhere);
        getProjectTasks(); // the board shows the task as it is now, or no more
        co_return;
    }
    co_await write();
}

QCoro::Task<> ProjectController::runUpdateTask(QString oldTaskDescription, QString oldTaskTitle, Task task)
{
    const QString status = task.status;
    auto written = std::make_shared<QList<DocumentChange>>();
    return unlessChangedElsewhere(oldTaskDescription, oldTaskTitle, status, [=, this] {
        return writeTaskToEachMember(
            [&store = m_store, alive = LifetimeGuard(this), projectId = m_projectId, userId = m_userId,
             oldTaskDescription, oldTaskTitle, fields = task.toJson(), written](const QString &uid) {
                return updateEachFound(store, alive, tasksNamed(uid, projectId, oldTaskDescription, oldTaskTitle),
                                       fields, uid == userId ? written : nullptr);
            },
            [written] { return *written; }, QStringLiteral("task updated successfully"));
    });
}

QCoro::Task<> ProjectController::runMoveTask(QString fromStatus, Task task)
{
    StoredEntriesModel *source = nullptr;
    if (task.status == kTodo)
        source = fromStatus == kInProgress ? &m_inProgressTasks : &m_completedTasks;
    else if (task.status == kInProgress)
        source = fromStatus == kTodo ? &m_todoTasks : &m_completedTasks;
    else
        source = fromStatus == kTodo ? &m_todoTasks : &m_inProgressTasks;
    // The board changes at once; the copies follow.
    source->removeEntries({task.taskTitle, task.taskDescription});
    taskList(task.status).append(task.toJson());
    const LifetimeGuard alive(this);
    const std::pair<QString, QString> key{task.taskTitle, task.taskDescription};
    MoveUnderWay &move = m_movesUnderWay[key];
    if (move.writing > 0 && !move.overtaken.contains(move.status))
        move.overtaken.append(move.status);
    move.overtaken.removeAll(task.status);
    move.status = task.status;
    ++move.writing;
    const auto written = qScopeGuard([this, alive, key] {
        if (!alive)
            return;
        if (const auto move = m_movesUnderWay.find(key); move != m_movesUnderWay.end() && --move->writing == 0)
            m_movesUnderWay.erase(move);
    });

    // Named, not a temporary of the co_await: g++ 12 mishandles such temporaries' lifetimes.
    const std::function<QCoro::Task<>()> writeEverywhere = [=, this] {
        return writeEachMemberInTurn(
            [this, &store = m_store, alive = LifetimeGuard(this), projectId = m_projectId, task](const QString &uid) {
                const Fields status{{"status", task.status}};
                return issueForEachFound(
                    store, alive, tasksNamed(uid, projectId, task.taskDescription, task.taskTitle),
                    [this, &store, status](const QString &path) { return moveUpdate(store.update(path, status)); });
            });
    };
    auto moving = unlessChangedElsewhere(task.taskDescription, task.taskTitle, fromStatus, writeEverywhere);
    co_await moving;
}

QCoro::Task<> ProjectController::moveUpdate(QCoro::Task<> update)
{
    const LifetimeGuard alive(this);
    ++m_moveUpdatesLanding;
    // Answered or failed alike: a failed update's outcome is not followed up, as before.
    const auto landed = qScopeGuard([this, alive] {
        if (alive && --m_moveUpdatesLanding == 0)
            Q_EMIT moveUpdatesLanded();
    });
    co_await update;
}

QCoro::Task<> ProjectController::runDeleteProjectTask(QString status, QString taskDescription, QString taskTitle)
{
    const LifetimeGuard alive(this);
    StoredEntriesModel &list = taskList(status);
    auto deleted = std::make_shared<DeletedEntries>(m_projectId);
    // However the deletion ends, an undo waiting for it may go on.
    const auto walkOver = qScopeGuard([deleted] { deleted->walked(); });
    deleted->takeRows(list, [&](const Document &entry) { return isTask(entry, taskDescription, taskTitle); });
    // Named, not a temporary of the co_await: g++ 12 mishandles such temporaries' lifetimes.
    const std::function<QCoro::Task<>()> deleteEverywhere = [=, this, &list] {
        // Offered once the deletion goes ahead: a refused one has nothing to undo.
        if (!deleted->rows().isEmpty())
            offerUndo(QStringLiteral("Task deleted"), list, deleted);
        return writeEachMemberInTurn([&store = m_store, alive, projectId = m_projectId, taskDescription, taskTitle,
                                      deleted](const QString &uid) {
            return DeletedEntries::removeEachFound(store, alive, tasksNamed(uid, projectId, taskDescription, taskTitle),
                                                   deleted);
        });
    };
    co_await unlessChangedElsewhere(taskDescription, taskTitle, status, deleteEverywhere);
}

} // namespace orbel
