#pragma once

#include "app/app_context.h"
#include "backend/auth/auth_service.h"
#include "backend/projects/project_copies.h"
#include "backend/store/document_store.h"
#include "model/paths.h"
#include "model/project.h"
#include "model/user.h"
#include "support/await.h"

#include <QList>

namespace orbel::test {

struct Account {
    QString name;
    QString email;
    QString password;
    QString uid;
};

// Accounts with their user documents, and one project held by every one of them as members
// (a copy of the header and the member documents under each). Signed out afterwards.
struct ProjectFixture {
    QList<Account> accounts;
    QString projectId;

    ProjectFixture(AppContext &context, QList<Account> people, const Project &header)
    {
        for (Account &a : people) {
            const AuthUser user = await(context.auth->createUser(a.email, a.password));
            a.uid = user.uid;
            await(context.store->set(paths::user(a.uid), User{a.name, QString(), a.email, a.uid, 0}.toJson()));
            await(context.auth->signOut());
        }
        accounts = people;
        projectId = await(context.store->add(paths::projects(accounts.first().uid), header.toJson()));
        Project stored = header;
        stored.projectId = projectId;
        ProjectCopy copy{stored.toJson(), {}, {}, {}, {}};
        for (const Account &m : accounts)
            copy.members.append({m.uid, m.name});
        for (const Account &a : accounts)
            await(ProjectCopies(*context.store).writeCopy(a.uid, projectId, copy));
    }

    // Every document of one collection of the project in each member's copy, by member.
    QList<QList<Document>> copies(AppContext &context, QString (*collection)(const QString &, const QString &)) const
    {
        QList<QList<Document>> out;
        for (const Account &a : accounts)
            out.append(await(context.store->list(collection(a.uid, projectId))));
        return out;
    }
};

} // namespace orbel::test
