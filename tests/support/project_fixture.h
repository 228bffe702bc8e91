#pragma once

// A project shared by three members on a temp local workspace, and a ProjectController over it.
// Every member holds a full copy; the tests read back each copy.

#include "backend/projects/project_copies.h"
#include "backend/store/local_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/project_member.h"
#include "model/task.h"
#include "support/await.h"
#include "support/scripted_store.h"
#include "support/temp_workspace.h"

#include <QTest>

#include <memory>

namespace orbel::test {

inline const QString kProject = QStringLiteral("proj0000000000000001");
inline const QStringList kMembers = {QStringLiteral("ada"), QStringLiteral("bob"), QStringLiteral("cy")};

inline Task makeTask(const QString &title, const QString &description, const QString &status)
{
    Task task;
    task.taskTitle = title;
    task.phase = QStringLiteral("3D Design");
    task.taskDescription = description;
    task.pilot = QStringLiteral("@Ada");
    task.copilot = QString();
    task.startDate = QStringLiteral("2023/7/4");
    task.endDate = QStringLiteral("2023/7/14");
    task.priorityLevel = 2;
    task.status = status;
    return task;
}

inline QString displayName(const QString &uid)
{
    return uid.left(1).toUpper() + uid.mid(1);
}

struct ProjectFixture {
    ProjectFixture()
        : local(LocalStore::open(workspace.path())), store(*local),
          controller(std::make_unique<ProjectController>(store, navigator, snackBars))
    {
    }

    // The user documents, and a copy of the project for each of `uids` with every member listed.
    void seedProject(const QStringList &uids = kMembers)
    {
        for (const QString &uid : kMembers)
            await(local->set(paths::user(uid), {{"name", displayName(uid)},
                                                {"profilePhoto", ""},
                                                {"email", uid + "@example.com"},
                                                {"uid", uid},
                                                {"noOfProjects", 0}}));
        ProjectCopy copy;
        copy.header = Fields{{"projectId", kProject},
                             {"title", "Lens"},
                             {"subtitle", "A new lens"},
                             {"lead", "Ada"},
                             {"copilot", "Bob"}};
        for (const QString &member : uids)
            copy.members.append({member, displayName(member)});
        for (const QString &uid : uids)
            await(ProjectCopies(*local).writeCopy(uid, kProject, copy));
    }

    // Adds a task to every member's copy.
    void seedTask(const Task &task, const QStringList &uids = kMembers)
    {
        for (const QString &uid : uids)
            await(local->add(paths::tasks(uid, kProject), task.toJson()));
    }

    // Opens the project as `uid` and waits until the header and the member list have arrived.
    void open(const QString &uid = kMembers.first())
    {
        controller->updateProjectAndUserId(kProject, uid);
        QTRY_VERIFY(!controller->project().isEmpty());
        QTRY_VERIFY(controller->members()->count() > 0);
        // The opening's list reads may still be on their way; a later read of each list wins, so
        // reading them once more and waiting means no late answer replaces what a test changes.
        await(controller->getProjectTasks());
        await(controller->getProjectComments());
        await(controller->getProjectAssets());
    }

    QList<Document> stored(const QString &collection) { return await(local->list(collection)); }
    QList<Document> tasksOf(const QString &uid) { return stored(paths::tasks(uid, kProject)); }
    QList<Document> commentsOf(const QString &uid) { return stored(paths::comments(uid, kProject)); }
    QList<Document> assetsOf(const QString &uid) { return stored(paths::assets(uid, kProject)); }
    QList<Document> membersOf(const QString &uid) { return stored(paths::members(uid, kProject)); }

    QStringList snacks(SnackBars::Kind kind) const
    {
        QStringList out;
        for (const auto &s : snackBars.history())
            if (s.kind == kind)
                out.append(s.title);
        return out;
    }

    TempWorkspace workspace;
    std::unique_ptr<LocalStore> local;
    ScriptedStore store;
    Navigator navigator;
    SnackBars snackBars;
    std::unique_ptr<ProjectController> controller;
};

// The values of `key` in a list's rows, in row order.
inline QStringList column(const StoredEntriesModel &model, const QString &key)
{
    QStringList out;
    for (const Document &d : model.documents())
        out.append(d.string(key));
    return out;
}

inline QStringList column(const QList<Document> &documents, const QString &key)
{
    QStringList out;
    for (const Document &d : documents)
        out.append(d.string(key));
    return out;
}

} // namespace orbel::test
