#pragma once

#include "app/app_context.h"
#include "backend/auth/auth_service.h"
#include "backend/store/document_store.h"
#include "model/paths.h"
#include "model/user.h"
#include "support/app_workspaces.h"
#include "support/await.h"

#include <QList>

namespace orbel::test {

struct SeededAccount {
    QString name;
    QString email;
    QString password;
    QString uid;
};

// Creates the account with its user document (as sign-up writes it, unless `userFields` says
// otherwise), and signs out again.
inline SeededAccount seedAccount(AppContext &context, const QString &name, const QString &email,
                                 const QString &password, std::optional<Fields> userFields = std::nullopt)
{
    SeededAccount account{name, email, password, {}};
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
inline QString seedProject(AppContext &context, const QList<SeededAccount> &holders, const SeededProject &project)
{
    const QString projectId = await(context.store->add(paths::projects(holders.first().uid), project.header));
    Fields header = project.header;
    if (!header.contains(QStringLiteral("projectId")))
        header.insert(QStringLiteral("projectId"), projectId);
    QList<Fields> members;
    if (project.members) {
        members = *project.members;
    } else {
        for (const SeededAccount &m : holders)
            members.append(Fields{{"uid", m.uid}, {"username", m.name}});
    }
    for (const SeededAccount &holder : holders) {
        await(context.store->set(paths::project(holder.uid, projectId), header));
        for (qsizetype i = 0; i < members.size(); ++i) {
            const QString id = members[i].string(QStringLiteral("uid"));
            await(context.store->set(paths::member(holder.uid, projectId, id.isEmpty() ? QString::number(i) : id),
                                     members[i]));
        }
        for (const Fields &f : project.tasks)
            await(context.store->add(paths::tasks(holder.uid, projectId), f));
        for (const Fields &f : project.comments)
            await(context.store->add(paths::comments(holder.uid, projectId), f));
        for (const Fields &f : project.assets)
            await(context.store->add(paths::assets(holder.uid, projectId), f));
    }
    return projectId;
}

} // namespace orbel::test
