#pragma once

#include "model/document.h"
#include "model/fields.h"
#include "model/project_member.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orbel {

class DocumentStore;

// What one member's copy of a project holds: users/{uid}/projects/{projectId} and its members,
// assets, comments and tasks.
struct ProjectCopy {
    Fields header;                         // written as it is
    QList<ProjectMember> members;          // each under members/{uid}, as "uid", "username"
    QList<Fields> assets, comments, tasks; // added in list order, each under a new id
};

// A change of a project's members, as the writer asks for it.
struct MembershipChange {
    QString writerUid;
    QString projectId;
    // The header of a new member's copy.
    QString title, subtitle, lead, copilot;
    // Every member after the change, the writer included; and the former members who leave.
    QList<ProjectMember> members;
    QList<ProjectMember> removed;
    // The writer's entries as its lists hold them: what every other member's copy must hold.
    QList<Document> assets, comments, tasks;
};

// The one place that knows how a project is laid out as one full copy per member, and how the
// copies are written: a whole copy, a change of members, one change to each member in turn.
//
// It holds only the store: a write goes on when the ProjectCopies it came from is gone. The
// caller's `alive` is asked after every wait; once it says no, the write stops quietly and gives
// false, and what was handed to the store goes on without it. Store failures throw StoreError.
//
// A member without an id is skipped wherever members are written to, and reported once (a
// warning) per ProjectCopies; a user listed twice is written to once.
class ProjectCopies {
public:
    using Alive = std::function<bool()>;
    using MemberStep = std::function<QCoro::Task<>(const QString &uid)>;

    explicit ProjectCopies(DocumentStore &store) : m_store(store) {}

    // Writes the whole copy of `uid` in commits of at most DocumentStore::MaxCommitWrites: the
    // first (the header, the member documents and the first entries) is awaited, then the others
    // are issued at once and all awaited. Each entry gets a new id, as an addition gives it.
    QCoro::Task<> writeCopy(QString uid, QString projectId, ProjectCopy copy);

    // Deletes the copies of the removed members with everything listed under them, and brings the
    // copy of every member of the change up to what it must hold, reading it first: a missing
    // header is written whole, a present one gets the new lead and co-pilot; the members it does
    // not list are added and the removed ones deleted; the writer's entries it lacks are added
    // (so a new member gets a whole copy, and a copy a crash left half written is completed). The
    // copies are written together; true once all have completed.
    QCoro::Task<bool> changeMembers(MembershipChange change, Alive alive);

    // Each member in turn: lists the members of the writer's copy, then runs `step` for every
    // member's uid, in listing order, each awaited before the next. False once `alive` says no;
    // a failing step throws, and the members after it get nothing.
    QCoro::Task<bool> eachMemberInTurn(QString writerUid, QString projectId, Alive alive, MemberStep step);

private:
    DocumentStore &m_store;
    // What was reported as skipped, so that it is reported once; shared with writes still running.
    std::shared_ptr<QSet<QString>> m_reported = std::make_shared<QSet<QString>>();
};

} // namespace orbel
