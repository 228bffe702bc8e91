#include "seeding/workspace_seeding.h"

#include "backend/auth/auth_service.h"
#include "backend/projects/project_copies.h"
#include "backend/store/document_store.h"
#include "model/paths.h"
#include "model/project.h"
#include "model/user.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace orbel::seeding {

namespace {

const char *const kNames[] = {"Bob Ray",      "Chiara Russo", "Dev Malhotra", "Emil Sato",
                              "Farah Haddad", "Greta Lind",   "Hugo Mensah",  "Iris Novak"};

} // namespace

QList<SeededAccount> accountsOf(const SeedPlan &plan)
{
    const QString domain = plan.email.section(QLatin1Char('@'), 1);
    QList<SeededAccount> out{{plan.name, plan.email, {}}};
    for (int n = 2; n <= plan.members; ++n) {
        const qsizetype named = qsizetype(std::size(kNames));
        const QString name = n - 2 < named ? QString::fromLatin1(kNames[n - 2]) : QStringLiteral("Member %1").arg(n);
        out.append({name, QStringLiteral("member%1@%2").arg(n).arg(domain), {}});
    }
    return out;
}

QCoro::Task<QString> createAccount(DocumentStore &store, AuthService &auth, QString name, QString email,
                                   QString password)
{
    const QString uid = (co_await auth.createUser(email, password)).uid;
    // (named: g++ 12 cannot keep a braced temporary alive across a co_await)
    const User user{name, QString(), email, uid, 0};
    co_await store.set(paths::user(uid), user.toJson());
    co_await auth.signOut();
    co_return uid;
}

QCoro::Task<SeededWorkspace> seedWorkspace(DocumentStore &store, AuthService &auth, SeedPlan plan)
{
    SeededWorkspace out;
    out.accounts = accountsOf(plan);
    for (SeededAccount &account : out.accounts)
        account.uid = co_await createAccount(store, auth, account.name, account.email, plan.password);

    QStringList names;
    QList<ProjectMember> members;
    for (const SeededAccount &account : out.accounts) {
        names.append(account.name);
        members.append({account.uid, account.name});
    }
    // Tasks are made once for the largest project; a smaller one takes the first of them.
    int most = 0;
    for (int tasks : plan.tasksPerProject)
        most = std::max(most, tasks);
    QList<Fields> tasks;
    tasks.reserve(most);
    for (int i = 0; i < most; ++i)
        tasks.append(seededTask(i, names, plan.firstDay).toJson());

    ProjectCopies copies(store);
    const QString creator = out.accounts.first().uid;
    for (qsizetype p = 0; p < plan.tasksPerProject.size(); ++p) {
        Project header{QString(), QStringLiteral("Project %1").arg(p + 1), QStringLiteral("A seeded project"),
                       names.first(), names.value(1, names.first())};
        header.projectId = co_await store.add(paths::projects(creator), header.toJson());
        const ProjectCopy copy{header.toJson(), members, {}, {}, tasks.first(plan.tasksPerProject[p])};
        std::vector<QCoro::Task<>> writes;
        for (const SeededAccount &account : out.accounts)
            writes.push_back(copies.writeCopy(account.uid, header.projectId, copy));
        for (auto &write : writes)
            co_await write;
        out.projectIds.append(header.projectId);
    }
    co_return out;
}

} // namespace orbel::seeding
