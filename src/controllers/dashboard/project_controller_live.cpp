// The open project's copy as it changes: other members, other windows and this program's own
// writes all reach the dashboard through the same watches, applied row by row.

#include "backend/store/document_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/live_entries.h"
#include "model/paths.h"

#include <algorithm>

namespace orbel {

namespace {

bool hasStatus(const Document &task, const QString &status)
{
    const auto value = task.value(QStringLiteral("status"));
    return value && value->isString() && value->toString() == status;
}

} // namespace

QList<LiveList> ProjectController::taskLists()
{
    using live_rows::byId;
    using project_writes::kInProgress;
    using project_writes::kTodo;
    const auto sameTask = live_rows::sameFields({QStringLiteral("taskTitle"), QStringLiteral("taskDescription")});
    // A card moved again before the copy reported its last move stays where it was taken. Only
    // the columns of this program's own earlier moves are passed over: another member's move to
    // any other column shows as it comes.
    const auto overtaken = [this](const Document &d) {
        const auto move = m_movesUnderWay.constFind(
            {d.fields.string(QStringLiteral("taskTitle")), d.fields.string(QStringLiteral("taskDescription"))});
        return move != m_movesUnderWay.cend()
               && std::any_of(move->overtaken.cbegin(), move->overtaken.cend(),
                              [&](const QString &status) { return hasStatus(d, status); });
    };
    return {{&m_todoTasks, [](const Document &d) { return hasStatus(d, kTodo); }, byId, sameTask, overtaken},
            {&m_inProgressTasks, [](const Document &d) { return hasStatus(d, kInProgress); }, byId, sameTask},
            {&m_completedTasks, {}, byId, sameTask}};
}

std::unique_ptr<DocumentWatch> ProjectController::follow(std::unique_ptr<DocumentWatch> watch, QList<LiveList> lists)
{
    if (watch) {
        connect(watch.get(), &DocumentWatch::changed, this,
                [lists = std::move(lists)](const QList<DocumentChange> &changes, bool initial) {
                    applyChanges(lists, changes, initial);
                });
        connect(watch.get(), &DocumentWatch::failed, this, &ProjectController::stopFollowing);
    }
    return watch;
}

std::unique_ptr<DocumentWatch> ProjectController::follow(const QString &path, QList<LiveList> lists)
{
    return follow(m_store.watch(path), std::move(lists));
}

QList<LiveList> ProjectController::commentLists()
{
    return {{&m_comments,
             {},
             live_rows::byCreatedAscending,
             live_rows::sameFields({QStringLiteral("type"), QStringLiteral("comment"), QStringLiteral("username")})}};
}

QList<LiveList> ProjectController::assetLists()
{
    return {{&m_assets, {}, live_rows::byCreatedDescending, live_rows::sameFields({QStringLiteral("path")})}};
}

QList<LiveList> ProjectController::memberLists()
{
    return {{&m_members, {}, live_rows::byId, live_rows::sameFields({QStringLiteral("uid")})}};
}

// Started with each read of the project, before its lists are read: a watch's first report lines
// its lists up with the copy (the reads' answers, which come after it, are what the lists hold).
// Where the store can carry a watch on from a read, the lists' watches come with their reads
// instead (see readFollowed), and only the header and the users are followed here.
void ProjectController::followProject()
{
    m_watches = {};
    if (m_userId.isEmpty() || m_projectId.isEmpty())
        return;
    if (!m_store.watchesAfterReads()) {
        m_watches.tasks = follow(paths::tasks(m_userId, m_projectId), taskLists());
        m_watches.comments = follow(paths::comments(m_userId, m_projectId), commentLists());
        m_watches.assets = follow(paths::assets(m_userId, m_projectId), assetLists());
        m_watches.members = follow(paths::members(m_userId, m_projectId), memberLists());
    }

    // Someone signing up shows in the member pickers.
    m_watches.users = follow(paths::users(), QList<LiveList>{{&m_users, {}, live_rows::byId, {}}});

    m_watches.header = m_store.watch(paths::project(m_userId, m_projectId));
    if (m_watches.header) {
        connect(m_watches.header.get(), &DocumentWatch::changed, this, [this](const QList<DocumentChange> &changes) {
            for (const DocumentChange &change : changes)
                if (change.kind != DocumentChange::Kind::Removed)
                    showHeader(change.document); // a header lacking a key leaves the shown one
        });
        connect(m_watches.header.get(), &DocumentWatch::failed, this, &ProjectController::stopFollowing);
    }
}

// A watch the store stopped for good (refused, or no longer signed in): the page would go on
// showing the project as it was, so it is taken off the page the way a failed read of the
// project is, and the page's retry reads the project and follows it again.
void ProjectController::stopFollowing()
{
    m_watches = {};
    if (!m_project.isEmpty()) {
        m_project.clear();
        Q_EMIT projectChanged();
        Q_EMIT changed();
    }
    setProjectLoadFailed(true);
}

} // namespace orbel
