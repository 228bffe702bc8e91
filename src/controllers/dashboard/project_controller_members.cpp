// Project creation and membership writes of ProjectController. Every member holds a full copy of
// the project, so a change of members makes whole copies for the new members, deletes the copies
// of the removed ones and brings the remaining copies' member lists, lead and co-pilot up to date.
#include "controllers/dashboard/project_controller.h"

#include "backend/store/document_store.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/project.h"

#include <QSet>

#include <vector>

namespace orbel {

using namespace project_writes;

namespace {

QList<ProjectMember> membersFrom(const QVariantList &entries)
{
    QList<ProjectMember> out;
    out.reserve(entries.size());
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        out.append({map.value(QStringLiteral("uid")).toString(), map.value(QStringLiteral("username")).toString()});
    }
    return out;
}

// Only these keys of a stored entry, in this order; a key the entry lacks stays absent.
Fields pick(const Fields &entry, std::initializer_list<const char *> keys)
{
    Fields out;
    for (const char *key : keys) {
        const QString name = QString::fromLatin1(key);
        if (const auto value = entry.value(name))
            out.append(name, *value);
    }
    return out;
}

// Lists a collection and issues the deletion of every document listed, without waiting for them.
QCoro::Task<> deleteListed(DocumentStore &store, QString collection)
{
    const QList<Document> documents = co_await store.list(collection);
    for (const Document &document : documents)
        issue(store.remove(document.path));
}

// The nine keys of a task, in the order they are written.
const std::initializer_list<const char *> kTaskKeys = {
    "taskTitle", "phase", "taskDescription", "pilot", "copilot", "startDate", "endDate", "status", "priorityLevel"};

} // namespace

QCoro::QmlTask ProjectController::newProject(const QString &subtitle, const QString &title, const QString &uid,
                                             const QString &username)
{
    return runNewProject(subtitle, title, uid, username);
}

QCoro::QmlTask ProjectController::manageProjectMembers(const QString &copilot, const QString &lead,
                                                       const QVariantList &newMembers,
                                                       const QVariantList &removedMembers, const QString &subtitle,
                                                       const QString &title)
{
    return runManageProjectMembers(copilot, lead, membersFrom(newMembers), membersFrom(removedMembers), subtitle,
                                   title);
}

QCoro::Task<> ProjectController::runNewProject(QString subtitle, QString title, QString uid, QString username)
{
    const LifetimeGuard alive(this);
    Project project;
    project.title = title;
    project.subtitle = subtitle;
    project.lead = QStringLiteral("assign lead");
    project.copilot = QStringLiteral("assign co-pilot");
    try {
        const QString projectId = co_await m_store.add(paths::projects(uid), project.toJson());
        if (!alive)
            co_return;
        // (named: g++ 12 cannot keep a braced list alive across a co_await)
        const Fields idField{{"projectId", projectId}};
        co_await m_store.update(paths::project(uid, projectId), idField);
        if (!alive)
            co_return;
        co_await m_store.set(paths::member(uid, projectId, uid), memberFields(uid, username));
        if (!alive)
            co_return;
        const QVariantMap page{{QStringLiteral("projectId"), projectId}};
        m_navigator.push(QStringLiteral("ProjectDashboard"), page);
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        showWriteError();
        co_return;
    }
    m_snackBars.getSuccessSnackBar(QStringLiteral("Project created successfully"));
}

QCoro::Task<> ProjectController::runManageProjectMembers(QString copilot, QString lead, QList<ProjectMember> newMembers,
                                                         QList<ProjectMember> removedMembers, QString subtitle,
                                                         QString title)
{
    const LifetimeGuard alive(this);
    setMembersUpdating(true);
    m_members.clear();
    m_watches.members.reset(); // the list stays empty until the reload that ends the change
    const QString userId = m_userId;
    const QString projectId = m_projectId;
    // What new members get copied, taken now: the lists may reload while the writes run.
    const QList<Document> assets = m_assets.documents();
    const QList<Document> comments = m_comments.documents();
    QList<Document> tasks = m_todoTasks.documents();
    tasks += m_inProgressTasks.documents();
    tasks += m_completedTasks.documents();

    std::vector<QCoro::Task<>> group;
    for (const ProjectMember &removed : removedMembers) {
        group.push_back(m_store.remove(paths::project(removed.uid, projectId)));
        for (const QString &collection :
             {paths::assets(removed.uid, projectId), paths::comments(removed.uid, projectId),
              paths::members(removed.uid, projectId), paths::tasks(removed.uid, projectId)})
            group.push_back(deleteListed(m_store, collection));
    }

    try {
        const QList<Document> existing = co_await m_store.list(paths::members(userId, projectId));
        if (!alive)
            co_return;
        QSet<QString> existingIds;
        for (const Document &member : existing)
            existingIds.insert(paths::lastSegment(member.path));

        for (const ProjectMember &m : newMembers) {
            if (!existingIds.contains(m.uid)) {
                group.push_back(m_store.set(paths::project(m.uid, projectId), {{"projectId", projectId},
                                                                               {"title", title},
                                                                               {"subtitle", subtitle},
                                                                               {"lead", lead},
                                                                               {"copilot", copilot}}));
                for (const ProjectMember &n : newMembers)
                    group.push_back(
                        m_store.set(paths::member(m.uid, projectId, n.uid), memberFields(n.uid, n.username)));
                for (const Document &asset : assets)
                    group.push_back(added(m_store.add(paths::assets(m.uid, projectId),
                                                      pick(asset.fields, {"type", "path", "pathName", "created"}))));
                for (const Document &comment : comments)
                    group.push_back(added(
                        m_store.add(paths::comments(m.uid, projectId),
                                    pick(comment.fields, {"type", "comment", "username", "filename", "created"}))));
                for (const Document &task : tasks)
                    group.push_back(added(m_store.add(paths::tasks(m.uid, projectId), pick(task.fields, kTaskKeys))));
            } else {
                group.push_back(
                    m_store.update(paths::project(m.uid, projectId), {{"copilot", copilot}, {"lead", lead}}));
                for (const ProjectMember &n : newMembers)
                    if (!existingIds.contains(n.uid))
                        group.push_back(
                            m_store.set(paths::member(m.uid, projectId, n.uid), memberFields(n.uid, n.username)));
                for (const ProjectMember &r : removedMembers)
                    group.push_back(m_store.remove(paths::member(m.uid, projectId, r.uid)));
            }
        }

        // Every write of the group was issued above; wait until each has completed.
        for (auto &write : group) {
            co_await write;
            if (!alive)
                co_return;
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        setMembersUpdating(false);
        showWriteError();
        co_return;
    }
    getProjectData();
    setMembersUpdating(false);
    m_snackBars.getSuccessSnackBar(QStringLiteral("Members updated successfully"));
}

} // namespace orbel
