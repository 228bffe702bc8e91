// Project creation and membership writes of ProjectController. Every member holds a full copy of
// the project: a change of members deletes the copies of the removed ones and brings every
// member's copy up to what it must hold (ProjectCopies), so new members get whole copies and the
// others the new member list, lead and co-pilot.
#include "controllers/dashboard/project_controller.h"

#include "backend/projects/project_copies.h"
#include "backend/store/document_store.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/project.h"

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

// The change as the copies take it. New members' copies are made from the open project's lists,
// taken now: the lists may reload while the writes run.
MembershipChange changeOf(ProjectController &c, const QString &copilot, const QString &lead,
                          QList<ProjectMember> members, QList<ProjectMember> removed, const QString &subtitle,
                          const QString &title)
{
    MembershipChange change{c.userId(),
                            c.projectId(),
                            title,
                            subtitle,
                            lead,
                            copilot,
                            std::move(members),
                            std::move(removed),
                            c.assets()->documents(),
                            c.comments()->documents(),
                            c.todoTasks()->documents()};
    change.tasks += c.inProgressTasks()->documents();
    change.tasks += c.completedTasks()->documents();
    return change;
}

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
    const ProjectCopies::Alive stillAlive = [alive] { return bool(alive); };
    // Made outside the co_await: g++ 12 destroys the temporaries of a call inside one twice.
    auto writes = m_copies.changeMembers(
        changeOf(*this, copilot, lead, std::move(newMembers), std::move(removedMembers), subtitle, title), stillAlive);
    try {
        if (!co_await writes)
            co_return;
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
