#include "backend/projects/project_copies.h"

#include "backend/store/document_id.h"
#include "backend/store/document_store.h"
#include "model/comment.h"
#include "model/paths.h"
#include "model/project.h"
#include "model/task.h"

#include <QSet>
#include <QtGlobal>

#include <algorithm>
#include <map>
#include <vector>

namespace orbel {

namespace {

// Writes issued together, awaited together.
using Group = std::vector<QCoro::Task<>>;

// What a copy holds of an entry: only these keys, in this order; a key the entry lacks stays
// absent. A task's and a note's are their records' keys; a link's copy also keeps its "type",
// which the link's record does not read.
const QStringList kAssetKeys = {QStringLiteral("type"), QStringLiteral("path"), QStringLiteral("pathName"),
                                QStringLiteral("created")};
const QStringList kCommentKeys = Comment::storedKeys().names();
const QStringList kTaskKeys = Task::storedKeys().names();

Fields pick(const Fields &entry, const QStringList &keys)
{
    Fields out;
    for (const QString &name : keys) {
        if (const auto value = entry.value(name))
            out.append(name, *value);
    }
    return out;
}

QList<Fields> picked(const QList<Document> &entries, const QStringList &keys)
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

// A deletion that reports its failure instead of throwing it; true when the document is gone.
QCoro::Task<bool> removedReporting(DocumentStore &store, QString path)
{
    try {
        co_await store.remove(path);
    } catch (const StoreError &error) {
        qWarning("%s was not deleted: %s", qPrintable(path), error.what());
        co_return false;
    }
    co_return true;
}

// What a copy lists: a member document for every member, then the entries.
void issueListings(DocumentStore &store, const QString &uid, const QString &projectId, const ProjectCopy &copy,
                   Group &group)
{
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

// A whole copy as writes: the header, the member documents, then the entries, each under a new
// id as an addition would give it.
QList<Write> copyWrites(const QString &uid, const QString &projectId, const ProjectCopy &copy)
{
    QList<Write> writes;
    writes.reserve(1 + copy.members.size() + copy.assets.size() + copy.comments.size() + copy.tasks.size());
    writes.append(Write::set(paths::project(uid, projectId), copy.header));
    for (const ProjectMember &member : copy.members)
        writes.append(Write::set(paths::member(uid, projectId, member.uid), memberFields(member.uid, member.username)));
    const auto entries = [&](const QString &collection, const QList<Fields> &list) {
        for (const Fields &entry : list)
            writes.append(Write::set(collection + QLatin1Char('/') + newDocumentId(), entry));
    };
    entries(paths::assets(uid, projectId), copy.assets);
    entries(paths::comments(uid, projectId), copy.comments);
    entries(paths::tasks(uid, projectId), copy.tasks);
    return writes;
}

// A removed member's copy. The access rules let the writer into it only while it lists the
// writer, so everything else goes first (each sub-collection listed, then every document it
// lists deleted) and the header goes last, in one commit with the writer's member document: no
// document is left under a copy without its header. A deletion that fails is reported, and the
// copy then keeps its header and the writer's member document, so that it stays open to the writer.
QCoro::Task<> removeCopy(DocumentStore &store, QString uid, QString projectId, QString writerUid)
{
    const QString keptToTheEnd = paths::member(uid, projectId, writerUid);
    std::vector<QCoro::Task<QList<Document>>> listings;
    for (const QString &collection : {paths::assets(uid, projectId), paths::comments(uid, projectId),
                                      paths::members(uid, projectId), paths::tasks(uid, projectId)})
        listings.push_back(store.list(collection));
    std::vector<QCoro::Task<bool>> deletions;
    for (auto &listing : listings) {
        const QList<Document> documents = co_await listing;
        for (const Document &document : documents)
            if (document.path() != keptToTheEnd)
                deletions.push_back(removedReporting(store, document.path()));
    }
    bool emptied = true;
    for (auto &deletion : deletions)
        emptied = co_await deletion && emptied;
    if (!emptied) {
        qWarning("%s keeps its header and %s, as not all it listed was deleted.",
                 qPrintable(paths::project(uid, projectId)), qPrintable(keptToTheEnd));
        co_return;
    }
    // (named: g++ 12 cannot keep a braced list alive across a co_await)
    const QList<Write> last{Write::remove(paths::project(uid, projectId)), Write::remove(keptToTheEnd)};
    co_await store.commit(last);
}

// Orders entries by their keys and values, so that equal ones can be counted.
struct EntryOrder {
    bool operator()(const Fields &a, const Fields &b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](const Fields::Entry &x, const Fields::Entry &y) {
                                                if (x.first != y.first)
                                                    return x.first < y.first;
                                                return (x.second <=> y.second) < 0;
                                            });
    }
};

// What tells one entry of a copy from another, as the writes that find entries by content do:
// a task by its title and description, a link by its address, a note by all it holds (notes are
// never edited).
const QStringList kAssetIdentity = {QStringLiteral("path")};
const QStringList &kCommentIdentity = kCommentKeys;
const QStringList kTaskIdentity = {QStringLiteral("taskTitle"), QStringLiteral("taskDescription")};

// The entries of `wanted` that a copy's `held` documents lack, in `wanted`'s order. An entry is
// held when the copy has one of the same identity, whatever else it holds (a copy that missed a
// task's move keeps its own version, it does not get a second one); a document held n times
// covers n entries, so nothing is doubled and nothing the copy holds is touched.
QList<Fields> lacking(const QList<Fields> &wanted, const QList<Document> &held, const QStringList &identity)
{
    std::map<Fields, int, EntryOrder> count;
    for (const Document &document : held)
        ++count[pick(document.fields, identity)];
    QList<Fields> out;
    for (const Fields &entry : wanted) {
        const auto it = count.find(pick(entry, identity));
        if (it != count.end() && it->second > 0)
            --it->second;
        else
            out.append(entry);
    }
    return out;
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

// Each member once, in list order; a member without a usable id is left out and reported.
QList<ProjectMember> distinctMembers(const QList<ProjectMember> &members, const QString &projectId,
                                     QSet<QString> &reported)
{
    QList<ProjectMember> out;
    QSet<QString> seen;
    for (const ProjectMember &member : members) {
        if (!usableId(member.uid)) {
            reportOnce(reported,
                       QStringLiteral("A member of project %1 without a usable id is skipped.").arg(projectId));
            continue;
        }
        if (seen.contains(member.uid))
            continue;
        seen.insert(member.uid);
        out.append(member);
    }
    return out;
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
                                     .arg(member.path()));
            continue;
        }
        if (seen.contains(uid))
            continue;
        seen.insert(uid);
        out.append(uid);
    }
    return out;
}

// What every member's copy holds after a change: the header from the change, every member, the
// writer's entries.
ProjectCopy wholeCopy(const MembershipChange &change)
{
    return {Project{change.projectId, change.title, change.subtitle, change.lead, change.copilot}.toJson(),
            change.members, picked(change.assets, kAssetKeys), picked(change.comments, kCommentKeys),
            picked(change.tasks, kTaskKeys)};
}

// What one copy is brought up to. Held by value: a copy's writes may outlive the change.
struct CopyTarget {
    QString uid;
    QString projectId;
    ProjectCopy whole;
    Fields people; // the new "copilot" and "lead"
    QList<ProjectMember> removed;
    QString writerUid;
    bool withEntries = true; // false for the writer's own copy, the one the entries come from
};

QCoro::Task<bool> exists(DocumentStore &store, QString path)
{
    try {
        co_await store.get(path);
    } catch (const StoreError &error) {
        if (error.code() == StoreError::Code::NotFound)
            co_return false;
        throw;
    }
    co_return true;
}

QCoro::Task<QList<Document>> listedUnless(DocumentStore &store, bool skip, QString collection)
{
    if (skip)
        co_return {};
    co_return co_await store.list(collection);
}

// What one member's copy holds as a change starts; without its entries for the writer's copy.
struct HeldCopy {
    bool header = false;
    QSet<QString> listed; // the ids of its member documents
    QList<Document> assets, comments, tasks;
};

// Reads the header, then the member list and (when asked) the entries of one copy, as the
// access rules let the writer: they answer for a header that is not there, and let the writer
// look up its own member document in any copy. A copy without a header is read on only when it
// lists the writer; one that does not holds nothing else, as every copy gets its member documents
// before its entries. A copy that is there but closed to the writer fails with the store's refusal.
QCoro::Task<HeldCopy> readHeld(DocumentStore &store, QString uid, QString projectId, QString writerUid,
                               bool withEntries)
{
    HeldCopy held;
    // Each task made outside its co_await: g++ 12 destroys the temporaries of a call inside one twice.
    auto header = exists(store, paths::project(uid, projectId));
    held.header = co_await header;
    if (!held.header) {
        auto listsWriter = exists(store, paths::member(uid, projectId, writerUid));
        if (!co_await listsWriter)
            co_return held;
    }
    auto members = store.list(paths::members(uid, projectId));
    auto assets = listedUnless(store, !withEntries, paths::assets(uid, projectId));
    auto comments = listedUnless(store, !withEntries, paths::comments(uid, projectId));
    auto tasks = listedUnless(store, !withEntries, paths::tasks(uid, projectId));
    const QList<Document> listed = co_await members;
    for (const Document &member : listed)
        held.listed.insert(paths::lastSegment(member.path()));
    held.assets = co_await assets;
    held.comments = co_await comments;
    held.tasks = co_await tasks;
    co_return held;
}

// The member documents and entries of the target that the copy lacks.
ProjectCopy lackingListings(const CopyTarget &target, const HeldCopy &held)
{
    ProjectCopy out;
    for (const ProjectMember &member : target.whole.members)
        if (!held.listed.contains(member.uid))
            out.members.append(member);
    if (target.withEntries) {
        out.assets = lacking(target.whole.assets, held.assets, kAssetIdentity);
        out.comments = lacking(target.whole.comments, held.comments, kCommentIdentity);
        out.tasks = lacking(target.whole.tasks, held.tasks, kTaskIdentity);
    }
    return out;
}

// Reads one member's copy, then writes what it lacks: the header (whole when missing, else the
// new lead and co-pilot), the member documents and the entries it lacks; and deletes the member
// documents of those who leave. A copy that is not there yet gets all of it. The access rules
// admit a missing header only in one commit with the writer's member document, so that commit
// comes first, and the rest once the copy lists the writer.
QCoro::Task<> bringUpToDate(DocumentStore &store, CopyTarget target)
{
    const QString &uid = target.uid;
    const QString &projectId = target.projectId;
    auto reading = readHeld(store, uid, projectId, target.writerUid, target.withEntries);
    HeldCopy held = co_await reading;
    Group group;
    if (held.header) {
        group.push_back(store.update(paths::project(uid, projectId), target.people));
    } else {
        QList<Write> first{Write::set(paths::project(uid, projectId), target.whole.header)};
        const auto writer = std::find_if(target.whole.members.cbegin(), target.whole.members.cend(),
                                         [&](const ProjectMember &m) { return m.uid == target.writerUid; });
        if (writer != target.whole.members.cend() && !held.listed.contains(writer->uid)) {
            first.append(
                Write::set(paths::member(uid, projectId, writer->uid), memberFields(writer->uid, writer->username)));
            held.listed.insert(writer->uid);
        }
        co_await store.commit(first);
    }
    issueListings(store, uid, projectId, lackingListings(target, held), group);
    for (const ProjectMember &leaving : target.removed)
        if (held.listed.contains(leaving.uid))
            group.push_back(store.remove(paths::member(uid, projectId, leaving.uid)));
    for (auto &write : group)
        co_await write;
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
    const QList<Write> writes = copyWrites(uid, projectId, copy);
    const qsizetype step = DocumentStore::MaxCommitWrites;
    // The first commit holds the header and the member documents, so that the rest is written to
    // a copy that lists its members.
    const QList<Write> first = writes.first(std::min(step, writes.size()));
    co_await m_store.commit(first);
    Group group;
    for (qsizetype at = step; at < writes.size(); at += step)
        group.push_back(m_store.commit(writes.mid(at, step)));
    for (auto &commit : group)
        co_await commit;
}

QCoro::Task<bool> ProjectCopies::changeMembers(MembershipChange change, Alive alive)
{
    change.members = distinctMembers(change.members, change.projectId, *m_reported);
    change.removed = distinctMembers(change.removed, change.projectId, *m_reported);
    const ProjectCopy whole = wholeCopy(change);
    const Fields people{{"copilot", change.copilot}, {"lead", change.lead}};
    Group group;
    for (const ProjectMember &removed : change.removed)
        group.push_back(removeCopy(m_store, removed.uid, change.projectId, change.writerUid));
    for (const ProjectMember &member : change.members)
        group.push_back(bringUpToDate(m_store, {member.uid, change.projectId, whole, people, change.removed,
                                                change.writerUid, member.uid != change.writerUid}));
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
