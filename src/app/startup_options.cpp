#include "app/startup_options.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace orbel {

StartupOptions StartupOptions::parse(const QStringList &arguments)
{
    StartupOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        auto next = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(QStringLiteral("%1 needs a value").arg(arg).toStdString());
            return arguments[++i];
        };
        if (arg == QLatin1String("--workspace"))
            options.workspaceDir = next();
        else if (arg == QLatin1String("--cloud-config"))
            options.cloudConfigPath = next();
        else if (arg == QLatin1String("--exit-on-failure"))
            options.exitOnFailure = true;
        else if (arg.startsWith(QLatin1String("-")) && !arg.startsWith(QLatin1String("-platform"))
                 && !arg.startsWith(QLatin1String("-qmljsdebugger")))
            throw std::invalid_argument(QStringLiteral("unknown option %1").arg(arg).toStdString());
    }
    if (options.workspaceDir.isEmpty())
        options.workspaceDir = defaultWorkspaceDir();
    if (options.cloudConfigPath.isEmpty()) {
        const QString candidate = defaultCloudConfigPath();
        if (QFileInfo::exists(candidate))
            options.cloudConfigPath = candidate;
    }
    return options;
}

QString StartupOptions::defaultWorkspaceDir()
{
    if (qEnvironmentVariableIsSet("ORBEL_WORKSPACE"))
        return qEnvironmentVariable("ORBEL_WORKSPACE");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orbel");
}

QString StartupOptions::defaultCloudConfigPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Orbel/cloud.json");
}

} // namespace orbel
