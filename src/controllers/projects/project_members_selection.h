#pragma once

#include "controllers/stored_entries_model.h"
#include "model/member_selection.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The member selection screen's own state: the chosen lead and co-pilot names, the people ticked
// and the project's members when the screen opened. Lives only as long as the screen.
class ProjectMembersSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString leadName READ leadName WRITE setLeadName NOTIFY leadNameChanged)
    Q_PROPERTY(QString copilotName READ copilotName WRITE setCopilotName NOTIFY copilotNameChanged)
    Q_PROPERTY(QString ownUid READ ownUid WRITE setOwnUid NOTIFY ownUidChanged)
    // Changes whenever the ticked people change, so bindings on isSelected() re-read.
    Q_PROPERTY(int revision READ revision NOTIFY selectionChanged)
public:
    using QObject::QObject;

    QString leadName() const { return m_leadName; }
    void setLeadName(const QString &name);
    QString copilotName() const { return m_copilotName; }
    void setCopilotName(const QString &name);
    QString ownUid() const { return m_ownUid; }
    void setOwnUid(const QString &uid);
    int revision() const { return m_revision; }

    const QList<ProjectMember> &selectedMembers() const { return m_selected; }
    const QList<ProjectMember> &formerMembers() const { return m_former; }

    // Takes the project's member documents ("uid", "username") as both the ticked people and the
    // former members.
    Q_INVOKABLE void updateUsersList(orbel::StoredEntriesModel *members);
    Q_INVOKABLE void onUserSelected(bool ticked, const QString &uid, const QString &name);
    Q_INVOKABLE bool isSelected(const QString &uid) const { return containsUid(m_selected, uid); }
    // Whether a user row is a checkbox (else an empty placeholder).
    Q_INVOKABLE bool offered(const QString &name, const QString &uid) const;

    // "Done": {"outcome": "incomplete" | "error" | "ready", "message" (for "error"),
    // "newMembers" and "removedMembers" (lists of {"uid", "username"}, for "ready")}.
    Q_INVOKABLE QVariantMap confirm(orbel::StoredEntriesModel *users, const QString &ownName) const;

    // The text of the error shown when a chosen name belongs to no registered user.
    static QString unknownNameMessage(const QString &role, const QString &name);

Q_SIGNALS:
    void leadNameChanged();
    void copilotNameChanged();
    void ownUidChanged();
    void selectionChanged();

private:
    QString m_leadName;
    QString m_copilotName;
    QString m_ownUid;
    QList<ProjectMember> m_selected;
    QList<ProjectMember> m_former;
    int m_revision = 0;
};

} // namespace orbel
