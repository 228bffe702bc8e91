#pragma once

#include "model/project_member.h"

#include <QList>
#include <QString>

namespace orbel {

// A registered user as the member selection offers them: the user document's "uid" and "name".
struct UserEntry {
    QString uid;
    QString name;
};

// A tick (true) appends the person to the selection, duplicates and all; an untick removes every
// entry with this uid *and* this name, so a member stored under another name stays selected.
void applyTick(QList<ProjectMember> &selected, bool ticked, const QString &uid, const QString &name);

bool containsUid(const QList<ProjectMember> &members, const QString &uid);

// The checklist leaves out the chosen lead and co-pilot (by name) and the signed-in user (by uid).
bool offeredInChecklist(const UserEntry &user, const QString &leadName, const QString &copilotName,
                        const QString &ownUid);

// What pressing "Done" on the member selection amounts to.
struct MemberConfirmation {
    enum class Outcome {
        Incomplete,     // no lead or no co-pilot chosen: nothing happens
        UnknownLead,    // no registered user carries the lead's name: nothing may be written
        UnknownCopilot, // likewise for the co-pilot
        Ready,
    };
    Outcome outcome = Outcome::Incomplete;
    QString leadUid;
    QString copilotUid;
    // Each uid once, with its last entry, ordered by each uid's last occurrence; the lead, the
    // co-pilot and the signed-in user always among them.
    QList<ProjectMember> finalMembers;
    // Former members whose uid is no longer selected.
    QList<ProjectMember> removedMembers;
};

// `self` is the signed-in user (uid, the profile's "name"). The lead's and co-pilot's uids are
// those of the last user entry carrying their names.
MemberConfirmation confirmMembers(const QList<ProjectMember> &selected, const QList<ProjectMember> &former,
                                  const QList<UserEntry> &users, const QString &leadName, const QString &copilotName,
                                  const ProjectMember &self);

} // namespace orbel
