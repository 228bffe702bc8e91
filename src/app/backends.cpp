#include "app/backends.h"

#include "app/startup_error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace orbel {

void prepareWorkspaceDir(const QString &dir)
{
    QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        throw StartupError(QStringLiteral("%1: the workspace is not a folder").arg(dir));
    if (!QDir().mkpath(dir))
        throw StartupError(QStringLiteral("%1: the workspace folder cannot be created").arg(dir));
    QTemporaryFile probe(dir + QStringLiteral("/.write-check-XXXXXX"));
    if (!probe.open())
        throw StartupError(QStringLiteral("%1: the workspace folder is not writable").arg(dir));
}

void createBackends(const StartupOptions &options, AppContext &context)
{
    context.workspaceDir = options.workspaceDir;
    prepareWorkspaceDir(context.workspaceDir);
    if (!options.cloudConfigPath.isEmpty()) {
        try {
            context.cloud = CloudConfig::load(options.cloudConfigPath);
        } catch (const ConfigError &e) {
            throw StartupError(e.message());
        }
    }
}

} // namespace orbel
