#pragma once

// The large local workspaces the program benches open, seeded through the same seeding as the
// seeding programs (tools/seeding): a temporary folder with accounts, projects and tasks.

#include "seeding/workspace_seeding.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace orbel::bench {

inline constexpr const char *kBenchPassword = "bench-password-1";

// One account of that address with the bench's password, holding a project per entry of
// `tasksPerProject` with that many tasks.
seeding::SeedPlan benchPlan(const QString &email, const QList<int> &tasksPerProject);

// A temporary workspace folder with every plan seeded into it in turn, timed: prints "seeded
// accounts <n>, projects <n>, tasks <n> in <seconds> s". Stops the bench with a message when the
// folder or the seeding fails.
class BenchWorkspace {
public:
    explicit BenchWorkspace(const QList<seeding::SeedPlan> &plans);
    BenchWorkspace(const BenchWorkspace &) = delete;
    BenchWorkspace &operator=(const BenchWorkspace &) = delete;

    QString path() const { return m_dir.path(); }
    // What the plan at `index` seeded.
    const seeding::SeededWorkspace &seeded(qsizetype index = 0) const { return m_seeded.at(index); }

private:
    QTemporaryDir m_dir;
    QList<seeding::SeededWorkspace> m_seeded;
};

} // namespace orbel::bench
