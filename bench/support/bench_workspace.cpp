#include "support/bench_workspace.h"

#include "app/backends.h"
#include "app/startup_error.h"
#include "app/startup_options.h"
#include "backend/auth/auth_error.h"
#include "controllers/app_context.h"
#include "support/await.h"
#include "support/program_bench.h"

#include <QElapsedTimer>

#include <cstdio>

namespace orbel::bench {

seeding::SeedPlan benchPlan(const QString &email, const QList<int> &tasksPerProject)
{
    seeding::SeedPlan plan;
    plan.email = email;
    plan.password = QLatin1String(kBenchPassword);
    plan.tasksPerProject = tasksPerProject;
    return plan;
}

BenchWorkspace::BenchWorkspace(const QList<seeding::SeedPlan> &plans)
{
    if (!m_dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    QElapsedTimer clock;
    clock.start();
    qint64 accounts = 0, projects = 0, tasks = 0;
    try {
        StartupOptions options;
        options.workspaceDir = m_dir.path();
        AppContext context;
        createBackends(options, context);
        for (const seeding::SeedPlan &plan : plans) {
            m_seeded.append(test::await(seeding::seedWorkspace(*context.store, *context.auth, plan)));
            accounts += plan.members;
            projects += plan.tasksPerProject.size();
            for (int n : plan.tasksPerProject)
                tasks += n;
        }
    } catch (const StartupError &e) {
        fail(QStringLiteral("the bench workspace cannot be opened: %1").arg(e.message()));
    } catch (const StoreError &e) {
        fail(QStringLiteral("seeding the bench workspace failed: %1").arg(e.message()));
    } catch (const AuthError &e) {
        fail(QStringLiteral("seeding the bench workspace failed: %1").arg(e.message()));
    }
    std::printf("seeded accounts %lld, projects %lld, tasks %lld in %.1f s\n", accounts, projects, tasks,
                clock.elapsed() / 1000.0);
}

} // namespace orbel::bench
