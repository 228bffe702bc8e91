#pragma once

#include "backend/auth/auth_service.h"
#include "backend/projects/project_copies.h"
#include "backend/store/document_store.h"
#include "controllers/app_context.h"
#include "model/paths.h"
#include "model/project.h"
#include "model/user.h"
#include "support/app_workspaces.h"
#include "support/await.h"

#include <QList>

namespace orbel::test {

// An account a test signs in with; `uid` is set once it exists.
struct Account {
    QString name;
    QString email;
    QString password;
    QString uid;
};

// Creates the account with its user document (as sign-up writes it, unless `userFields` says
// otherwise), and signs out again.
inline Account seedAccount(AppContext &context, const QString &name, const QString &email, const QString &password,
                           std::optional<Fields> userFields = std::nullopt)
{
    Account account{name, email, password, {}};
    account.uid = await(context.auth->createUser(email, password)).uid;
    Fields fields = userFields ? *userFields : User{name, QString(), email, account.uid, 0}.toJson();
    await(context.store->set(paths::user(account.uid), fields));
    await(context.auth->signOut());
    return account;
}

// What one project holds, as stored: the header (its "projectId" is set when absent) and the
// documents of its sub-collections. Members default to every holder.
struct SeededProject {
    Fields header;
    std::optional<QList<Fields>> members;
    QList<Fields> tasks;
    QList<Fields> comments;
    QList<Fields> assets;
};

// Stores the project in the copy of every holder and gives its id. Documents are written as
// they are, however odd, so the screens meet exactly what a test asks for.
inline QString seedProject(AppContext &context, const QList<Account> &holders, const SeededProject &project)
{
    const QString projectId = await(context.store->add(paths::projects(holders.first().uid), project.header));
    Fields header = project.header;
    if (!header.contains(QStringLiteral("projectId")))
        header.insert(QStringLiteral("projectId"), projectId);
    ProjectCopy copy{header, {}, project.assets, project.comments, project.tasks};
    if (!project.members) {
        for (const Account &m : holders)
            copy.members.append({m.uid, m.name});
    }
    for (const Account &holder : holders) {
        await(ProjectCopies(*context.store).writeCopy(holder.uid, projectId, copy));
        // Member documents as the test gives them, under their "uid" or else their place.
        const QList<Fields> members = project.members.value_or(QList<Fields>());
        for (qsizetype i = 0; i < members.size(); ++i) {
            const QString id = members[i].string(QStringLiteral("uid"));
            await(context.store->set(paths::member(holder.uid, projectId, id.isEmpty() ? QString::number(i) : id),
                                     members[i]));
        }
    }
    return projectId;
}

// Accounts with their user documents, and one project every one of them holds as a member (its
// header and member documents in each copy). Signed out afterwards.
struct SharedProject {
    QList<Account> accounts;
    QString projectId;

    SharedProject(AppContext &context, const QList<Account> &people, const Project &header)
    {
        for (const Account &a : people)
            accounts.append(seedAccount(context, a.name, a.email, a.password));
        SeededProject project;
        project.header = header.toJson();
        project.header.remove(QStringLiteral("projectId")); // the stored id, once there is one
        projectId = seedProject(context, accounts, project);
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
