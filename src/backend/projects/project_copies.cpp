#include "backend/projects/project_copies.h"

#include "backend/store/document_store.h"
#include "model/paths.h"
#include "model/project.h"

#include <QSet>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace orbel {

namespace {

// Writes issued together, awaited together.
using Group = std::vector<QCoro::Task<>>;

// What a new copy takes of the writer's entries: only these keys, in this order; a key the
// entry lacks stays absent.
const std::initializer_list<const char *> kAssetKeys = {"type", "path", "pathName", "created"};
const std::initializer_list<const char *> kCommentKeys = {"type", "comment", "username", "filename", "created"};
const std::initializer_list<const char *> kTaskKeys = {
    "taskTitle", "phase", "taskDescription", "pilot", "copilot", "startDate", "endDate", "status", "priorityLevel"};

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

QList<Fields> picked(const QList<Document> &entries, std::initializer_list<const char *> keys)
{
    QList<Fields> out;
    out.reserve(entries.size());
    for (const Document &entry : entries)
        out.append(pick(entry.fields, keys));
    return out;
}

QCoro::Task<> added(QCoro::Task<QString> add)
{
    co_await add;
}

QCoro::Task<> quietly(QCoro::Task<> write)
{
    try {
        co_await write;
    } catch (const StoreError &) {
    }
}

// Lists a collection and issues the deletion of every document listed, without waiting for
// them; their failures are not followed up.
QCoro::Task<> deleteListed(DocumentStore &store, QString collection)
{
    const QList<Document> documents = co_await store.list(collection);
    for (const Document &document : documents)
        quietly(store.remove(document.path));
}

// A whole copy: the header, a member document for every member, then the entries.
void issueCopy(DocumentStore &store, const QString &uid, const QString &projectId, const ProjectCopy &copy,
               Group &group)
{
    group.push_back(store.set(paths::project(uid, projectId), copy.header));
    for (const ProjectMember &member : copy.members)
        group.push_back(
            store.set(paths::member(uid, projectId, member.uid), memberFields(member.uid, member.username)));
    for (const Fields &asset : copy.assets)
        group.push_back(added(store.add(paths::assets(uid, projectId), asset)));
    for (const Fields &comment : copy.comments)
        group.push_back(added(store.add(paths::comments(uid, projectId), comment)));
    for (const Fields &task : copy.tasks)
        group.push_back(added(store.add(paths::tasks(uid, projectId), task)));
}

// A removed member's copy: its header, then a listing of each sub-collection whose documents are
// deleted as it arrives.
void issueCopyRemoval(DocumentStore &store, const QString &uid, const QString &projectId, Group &group)
{
    group.push_back(store.remove(paths::project(uid, projectId)));
    for (const QString &collection : {paths::assets(uid, projectId), paths::comments(uid, projectId),
                                      paths::members(uid, projectId), paths::tasks(uid, projectId)})
        group.push_back(deleteListed(store, collection));
}

// A member who stays: the new lead and co-pilot, the members who join, and none of those who leave.
void issueCopyUpdate(DocumentStore &store, const QString &uid, const MembershipChange &change,
                     const QList<ProjectMember> &joining, Group &group)
{
    const Fields people{{"copilot", change.copilot}, {"lead", change.lead}};
    group.push_back(store.update(paths::project(uid, change.projectId), people));
    for (const ProjectMember &member : joining)
        group.push_back(
            store.set(paths::member(uid, change.projectId, member.uid), memberFields(member.uid, member.username)));
    for (const ProjectMember &leaving : change.removed)
        group.push_back(store.remove(paths::member(uid, change.projectId, leaving.uid)));
}

// What a new member's copy holds: the header from the change, every member, the writer's entries.
ProjectCopy newCopy(const MembershipChange &change)
{
    return {Project{change.projectId, change.title, change.subtitle, change.lead, change.copilot}.toJson(),
            change.members, picked(change.assets, kAssetKeys), picked(change.comments, kCommentKeys),
            picked(change.tasks, kTaskKeys)};
}

void reportOnce(QSet<QString> &reported, const QString &message)
{
    if (reported.contains(message))
        return;
    reported.insert(message);
    qWarning("%s", qPrintable(message));
}

// An id a path can be built from: a member document's "uid" is stored text, not an issued id.
bool usableId(const QString &uid)
{
    return !uid.isEmpty() && !uid.contains(QLatin1Char('/'));
}

// The uid of each listed member document once, in listing order; a document without a usable
// "uid" is left out and reported.
QStringList memberIds(const QList<Document> &listed, QSet<QString> &reported)
{
    QStringList out;
    QSet<QString> seen;
    for (const Document &member : listed) {
        const QString uid = member.string(QStringLiteral("uid"));
        if (!usableId(uid)) {
            reportOnce(reported, QStringLiteral("The member document %1 has no usable \"uid\"; no copy is written "
                                                "for it.")
                                     .arg(member.path));
            continue;
        }
        if (seen.contains(uid))
            continue;
        seen.insert(uid);
        out.append(uid);
    }
    return out;
}

// Waits for every write of the group; false as soon as `alive` says no.
QCoro::Task<bool> completed(Group group, ProjectCopies::Alive alive)
{
    for (auto &write : group) {
        co_await write;
        if (!alive())
            co_return false;
    }
    co_return true;
}

} // namespace

QCoro::Task<> ProjectCopies::writeCopy(QString uid, QString projectId, ProjectCopy copy)
{
    Group group;
    issueCopy(m_store, uid, projectId, copy, group);
    for (auto &write : group)
        co_await write;
}

QCoro::Task<bool> ProjectCopies::changeMembers(MembershipChange change, Alive alive)
{
    DocumentStore &store = m_store; // `this` may be gone after the first wait
    Group group;
    for (const ProjectMember &removed : change.removed)
        issueCopyRemoval(store, removed.uid, change.projectId, group);

    const QList<Document> listed = co_await store.list(paths::members(change.writerUid, change.projectId));
    if (!alive())
        co_return false;
    QSet<QString> existing;
    for (const Document &member : listed)
        existing.insert(paths::lastSegment(member.path));
    QList<ProjectMember> joining;
    for (const ProjectMember &member : change.members)
        if (!existing.contains(member.uid))
            joining.append(member);

    const ProjectCopy copy = newCopy(change);
    for (const ProjectMember &member : change.members) {
        if (existing.contains(member.uid))
            issueCopyUpdate(store, member.uid, change, joining, group);
        else
            issueCopy(store, member.uid, change.projectId, copy, group);
    }
    // Made outside the co_await: g++ 12 destroys the temporaries of a call inside one twice.
    auto writes = completed(std::move(group), std::move(alive));
    co_return co_await writes;
}

QCoro::Task<bool> ProjectCopies::eachMemberInTurn(QString writerUid, QString projectId, Alive alive, MemberStep step)
{
    if (!usableId(writerUid) || !usableId(projectId))
        co_return true;                                         // no project open: no members to write to
    const std::shared_ptr<QSet<QString>> reported = m_reported; // `this` may be gone after the first wait
    const QList<Document> listed = co_await m_store.list(paths::members(writerUid, projectId));
    if (!alive())
        co_return false;
    for (const QString &uid : memberIds(listed, *reported)) {
        co_await step(uid);
        if (!alive())
            co_return false;
    }
    co_return true;
}

} // namespace orbel
