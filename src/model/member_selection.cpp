#include "model/member_selection.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace orbel {

namespace {

std::optional<QString> lastUidNamed(const QList<UserEntry> &users, const QString &name)
{
    const auto found = std::find_if(users.crbegin(), users.crend(), [&](const UserEntry &u) { return u.name == name; });
    if (found == users.crend())
        return std::nullopt;
    return found->uid;
}

} // namespace

void applyTick(QList<ProjectMember> &selected, bool ticked, const QString &uid, const QString &name)
{
    if (ticked) {
        selected.append({uid, name});
        return;
    }
    selected.removeIf([&](const ProjectMember &m) { return m.uid == uid && m.username == name; });
}

bool containsUid(const QList<ProjectMember> &members, const QString &uid)
{
    return std::any_of(members.cbegin(), members.cend(), [&](const ProjectMember &m) { return m.uid == uid; });
}

bool offeredInChecklist(const UserEntry &user, const QString &leadName, const QString &copilotName,
                        const QString &ownUid)
{
    return user.name != leadName && user.name != copilotName && user.uid != ownUid;
}

MemberConfirmation confirmMembers(const QList<ProjectMember> &selected, const QList<ProjectMember> &former,
                                  const QList<UserEntry> &users, const QString &leadName, const QString &copilotName,
                                  const ProjectMember &self)
{
    using Outcome = MemberConfirmation::Outcome;
    MemberConfirmation result;
    if (leadName.isEmpty() || copilotName.isEmpty())
        return result;
    const auto leadUid = lastUidNamed(users, leadName);
    if (!leadUid) {
        result.outcome = Outcome::UnknownLead;
        return result;
    }
    const auto copilotUid = lastUidNamed(users, copilotName);
    if (!copilotUid) {
        result.outcome = Outcome::UnknownCopilot;
        return result;
    }
    result.outcome = Outcome::Ready;
    result.leadUid = *leadUid;
    result.copilotUid = *copilotUid;

    QList<ProjectMember> all = selected;
    all.append({*leadUid, leadName});
    all.append({*copilotUid, copilotName});
    all.append(self);

    for (const ProjectMember &entry : all) {
        result.finalMembers.removeIf([&](const ProjectMember &m) { return m.uid == entry.uid; });
        result.finalMembers.append(entry);
    }

    QSet<QString> selectedUids;
    for (const ProjectMember &entry : all)
        selectedUids.insert(entry.uid);
    for (const ProjectMember &m : former) {
        if (!selectedUids.contains(m.uid))
            result.removedMembers.append(m);
    }
    return result;
}

} // namespace orbel
