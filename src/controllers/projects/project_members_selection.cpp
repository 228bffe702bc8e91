#include "controllers/projects/project_members_selection.h"

#include "model/user.h"

namespace orbel {

namespace {

QVariantList toVariantList(const QList<ProjectMember> &members)
{
    QVariantList out;
    for (const ProjectMember &m : members)
        out.append(QVariantMap{{QStringLiteral("uid"), m.uid}, {QStringLiteral("username"), m.username}});
    return out;
}

} // namespace

void ProjectMembersSelection::setLeadName(const QString &name)
{
    if (m_leadName == name)
        return;
    m_leadName = name;
    Q_EMIT leadNameChanged();
}

void ProjectMembersSelection::setCopilotName(const QString &name)
{
    if (m_copilotName == name)
        return;
    m_copilotName = name;
    Q_EMIT copilotNameChanged();
}

void ProjectMembersSelection::setOwnUid(const QString &uid)
{
    if (m_ownUid == uid)
        return;
    m_ownUid = uid;
    Q_EMIT ownUidChanged();
}

void ProjectMembersSelection::updateUsersList(StoredEntriesModel *members)
{
    if (!members)
        return;
    for (const Document &d : members->documents()) {
        const ProjectMember m = ProjectMember::fromFields(d.fields);
        m_selected.append(m);
        m_former.append(m);
    }
    ++m_revision;
    Q_EMIT selectionChanged();
}

void ProjectMembersSelection::onUserSelected(bool ticked, const QString &uid, const QString &name)
{
    applyTick(m_selected, ticked, uid, name);
    ++m_revision;
    Q_EMIT selectionChanged();
}

bool ProjectMembersSelection::offered(const QString &name, const QString &uid) const
{
    return offeredInChecklist({uid, name}, m_leadName, m_copilotName, m_ownUid);
}

QString ProjectMembersSelection::unknownNameMessage(const QString &role, const QString &name)
{
    return QStringLiteral("No user is called \"%1\": choose the %2 again").arg(name, role);
}

QVariantMap ProjectMembersSelection::confirm(StoredEntriesModel *users, const QString &ownName) const
{
    QList<UserEntry> entries;
    if (users) {
        for (const Document &d : users->documents()) {
            const User user = User::fromFields(d.fields);
            entries.append({user.uid, user.name});
        }
    }
    const MemberConfirmation result =
        confirmMembers(m_selected, m_former, entries, m_leadName, m_copilotName, {m_ownUid, ownName});
    switch (result.outcome) {
    case MemberConfirmation::Outcome::Incomplete:
        return {{QStringLiteral("outcome"), QStringLiteral("incomplete")}};
    case MemberConfirmation::Outcome::UnknownLead:
        return {{QStringLiteral("outcome"), QStringLiteral("error")},
                {QStringLiteral("message"), unknownNameMessage(QStringLiteral("lead"), m_leadName)}};
    case MemberConfirmation::Outcome::UnknownCopilot:
        return {{QStringLiteral("outcome"), QStringLiteral("error")},
                {QStringLiteral("message"), unknownNameMessage(QStringLiteral("co-pilot"), m_copilotName)}};
    case MemberConfirmation::Outcome::Ready:
        break;
    }
    return {{QStringLiteral("outcome"), QStringLiteral("ready")},
            {QStringLiteral("newMembers"), toVariantList(result.finalMembers)},
            {QStringLiteral("removedMembers"), toVariantList(result.removedMembers)}};
}

} // namespace orbel
