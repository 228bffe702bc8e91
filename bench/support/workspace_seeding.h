#pragma once

// The large local workspaces the screen benchmarks open: one account holding a number of
// projects, each with its tasks. All seeding of the benches goes through here.

#include "app/app_context.h"
#include "app/backends.h"
#include "app/startup_options.h"
#include "model/task.h"
#include "support/workspace_seed.h"

#include <QList>
#include <QString>

namespace orbel::bench {

inline constexpr const char *kBenchPassword = "bench-password-1";

// A task of a bench project; `i` spreads them over the three lists, phases and dates.
inline Fields benchTask(int i)
{
    static const char *const statuses[] = {"todo", "inProgress", "completed"};
    Task t;
    t.taskTitle = QStringLiteral("Task %1: align the optical bench").arg(i);
    t.phase = QString::fromLatin1(i % 2 ? "Optical Design" : "3D Design");
    t.taskDescription = QStringLiteral("Check the mounts, measure the offsets and write down step %1.").arg(i * 7);
    t.pilot = QStringLiteral("@Ada Lovelace");
    t.copilot = QStringLiteral("@Bob Ray");
    t.startDate = QStringLiteral("2025/%1/%2").arg(1 + i % 12).arg(1 + i % 28);
    t.endDate = QStringLiteral("2026/%1/%2").arg(1 + i % 12).arg(1 + i % 28);
    t.status = QString::fromLatin1(statuses[i % 3]);
    t.priorityLevel = 1 + i % 3;
    return t.toJson();
}

struct SeededWorkspace {
    test::Account account;
    QList<QString> projectIds; // in the order asked for
};

// Makes the account of that address (with the bench's password) in the workspace folder, then
// one project per entry of `tasksPerProject` with that many tasks, named "Project 1", "Project 2", ...
inline SeededWorkspace seedAccount(const QString &workspace, const QString &email, const QList<int> &tasksPerProject)
{
    StartupOptions options;
    options.workspaceDir = workspace;
    AppContext context;
    createBackends(options, context);
    SeededWorkspace out;
    out.account = test::seedAccount(context, QStringLiteral("Ada Lovelace"), email, QLatin1String(kBenchPassword));
    for (qsizetype p = 0; p < tasksPerProject.size(); ++p) {
        test::SeededProject project;
        project.header = Fields{{"title", QStringLiteral("Project %1").arg(p + 1)},
                                {"subtitle", "Seeded for a benchmark"},
                                {"lead", "Ada Lovelace"},
                                {"copilot", "Ada Lovelace"}};
        project.tasks.reserve(tasksPerProject[p]);
        for (int i = 0; i < tasksPerProject[p]; ++i)
            project.tasks.append(benchTask(i));
        out.projectIds.append(test::seedProject(context, {out.account}, project));
    }
    return out;
}

} // namespace orbel::bench
