#pragma once

// What the seeding programs share: the run on a local workspace, the password and what they print.

#include "controllers/app_context.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orbel::seeding {

// A new random password of 14 letters and digits, none that reads like another.
QString randomPassword();

// Whether the folder already holds a workspace (its database file), which a seeding must not touch.
bool holdsWorkspace(const QString &workspaceDir);

// The sign-in every seeding program ends with: a sentence for people, then a line with the
// account alone for scripts ("account=<address>").
void printSignIn(const QString &email, const QString &password);

// Opens the local workspace in `workspaceDir`, runs `seed` on it in the application's event loop
// (a QCoreApplication must exist) and gives the exit code: `seed`'s own; 2 when the workspace
// cannot be opened; 1 when a store, account or file operation fails. Failures are told on stderr
// after the program's name.
int runSeeding(const char *program, const QString &workspaceDir, std::function<QCoro::Task<int>(AppContext &)> seed);

} // namespace orbel::seeding
