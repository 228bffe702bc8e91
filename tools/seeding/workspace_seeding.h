#pragma once

#include "seeding/seeded_task.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

namespace orbel {
class AuthService;
class DocumentStore;
} // namespace orbel

namespace orbel::seeding {

// What to seed: accounts that all hold every project, and the projects with their tasks.
struct SeedPlan {
    QString email; // the first account's address
    QString name = QStringLiteral("Ada Lovelace");
    QString password;                  // every account's
    int members = 1;                   // accounts, the first included; each holds a copy of every project
    QList<int> tasksPerProject;        // a project per entry, "Project 1", "Project 2", ..., with that many tasks
    QDate firstDay = firstSeededDay(); // the earliest start of a task
};

struct SeededAccount {
    QString name;
    QString email;
    QString uid;
};

struct SeededWorkspace {
    QList<SeededAccount> accounts; // the first is the plan's own; it leads every project
    QList<QString> projectIds;     // in the plan's order
};

// The accounts after the first: a name and an address beside the first one's (member2@ its
// domain, member3@, ...).
QList<SeededAccount> accountsOf(const SeedPlan &plan);

// Makes the account with its user document, as sign-up makes them, signs out again and gives
// its uid.
QCoro::Task<QString> createAccount(DocumentStore &store, AuthService &auth, QString name, QString email,
                                   QString password);

// Seeds the plan into a workspace as the program writes it: each account made with its user
// document as sign-up makes them; each project added to the first account's projects, then the
// whole copy of every member written through ProjectCopies (the copies of one project together).
// Signed out at the end. Store and account failures throw (StoreError, AuthError).
QCoro::Task<SeededWorkspace> seedWorkspace(DocumentStore &store, AuthService &auth, SeedPlan plan);

} // namespace orbel::seeding
