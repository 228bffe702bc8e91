// Fills a new local workspace with as much as the program should cope with: a number of
// accounts that all hold every project, a number of projects, and a number of tasks in each (in
// all three lists, with dates from two months ago on), each member's copy written through the
// same code the program writes copies with.
//
//   orbel_seed_large --workspace DIR --projects N --tasks N --members N [--password PASSWORD]
//
// The accounts all share one password: the one given, or a new random one, printed at the end.
// A folder that already holds a workspace, or a count that is not a whole number in range, is
// refused with exit code 2.

#include "backend/auth/auth_service.h"
#include "backend/auth/local_auth.h"
#include "backend/store/document_store.h"
#include "seeding/seeding_program.h"
#include "seeding/workspace_seeding.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>

namespace {

using namespace orbel;

constexpr const char *kProgram = "orbel_seed_large";
constexpr const char *kUsage =
    "usage: orbel_seed_large --workspace DIR --projects N --tasks N --members N [--password PASSWORD]\n";

// The whole number the option holds, at least `least`; else a message and nothing.
std::optional<int> count(const QCommandLineParser &parser, const QString &option, int least)
{
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (ok && n >= least)
        return n;
    std::fprintf(stderr, "%s: --%s takes a whole number of at least %d, not \"%s\"\n", kProgram, qPrintable(option),
                 least, qPrintable(parser.value(option)));
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QStringList options = {QStringLiteral("workspace"), QStringLiteral("projects"), QStringLiteral("tasks"),
                                 QStringLiteral("members"), QStringLiteral("password")};
    for (const QString &name : options)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    if (!parser.parse(app.arguments()) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(
            stderr, "%s: %s\n%s", kProgram,
            qPrintable(parser.errorText().isEmpty() ? QStringLiteral("unexpected argument") : parser.errorText()),
            kUsage);
        return 2;
    }
    for (const QString &name : options.first(4))
        if (!parser.isSet(name) || parser.value(name).isEmpty()) {
            std::fprintf(stderr, "%s: --%s is missing\n%s", kProgram, qPrintable(name), kUsage);
            return 2;
        }
    const QString workspace = parser.value(QStringLiteral("workspace"));
    if (seeding::holdsWorkspace(workspace)) {
        std::fprintf(stderr, "%s: %s already holds a workspace; pick a new folder\n", kProgram, qPrintable(workspace));
        return 2;
    }
    const auto projects = count(parser, QStringLiteral("projects"), 1);
    const auto tasks = count(parser, QStringLiteral("tasks"), 0);
    const auto members = count(parser, QStringLiteral("members"), 1);
    if (!projects || !tasks || !members)
        return 2;

    seeding::SeedPlan plan;
    plan.email = QStringLiteral("ada@orbel.example");
    plan.password =
        parser.isSet(QStringLiteral("password")) ? parser.value(QStringLiteral("password")) : seeding::randomPassword();
    // Told now, before the folder is made, so that the same command with a longer password can follow.
    if (plan.password.size() < kMinPasswordLength) {
        std::fprintf(stderr, "%s: --password needs at least %d characters\n", kProgram, int(kMinPasswordLength));
        return 2;
    }
    plan.members = *members;
    plan.tasksPerProject = QList<int>(*projects, *tasks);
    plan.firstDay = QDate::currentDate().addDays(-60);

    return seeding::runSeeding(kProgram, workspace, [plan](AppContext &context) -> QCoro::Task<int> {
        QElapsedTimer clock;
        clock.start();
        const seeding::SeededWorkspace seeded = co_await seeding::seedWorkspace(*context.store, *context.auth, plan);
        std::printf("Large workspace ready in %.1f s: projects %d, tasks in each %d, members %d (each holds a copy of "
                    "every project).\n",
                    clock.elapsed() / 1000.0, int(seeded.projectIds.size()), plan.tasksPerProject.first(),
                    int(seeded.accounts.size()));
        seeding::printSignIn(seeded.accounts.first().email, plan.password);
        co_return 0;
    });
}
