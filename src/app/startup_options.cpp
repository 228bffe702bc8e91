#include "app/startup_options.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>
#include <stdexcept>

namespace orbel {

StartupOptions StartupOptions::parse(const QStringList &arguments)
{
    StartupOptions options;
    const auto refuse = [](const QString &message) { throw std::invalid_argument(message.toStdString()); };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // A value that is empty or looks like an option is a mistake on the line (a forgotten
        // value), never a folder or file to use; "./-name" still reaches such a path.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                refuse(QStringLiteral("%1 needs a value").arg(arg));
            const QString &next = arguments[++i];
            if (next.startsWith(QLatin1Char('-')))
                refuse(QStringLiteral("%1 needs a value, not the option %2").arg(arg, next));
            return next;
        };
        if (arg == QLatin1String("--workspace"))
            options.workspaceDir = value();
        else if (arg == QLatin1String("--cloud-config"))
            options.cloudConfigPath = value();
        else if (arg == QLatin1String("--exit-on-failure"))
            options.exitOnFailure = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            options.helpRequested = true;
        else if (arg.startsWith(QLatin1Char('-')))
            refuse(QStringLiteral("unknown option %1").arg(arg));
        else
            refuse(QStringLiteral("unexpected argument %1").arg(arg));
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

bool StartupOptions::asksForHelp(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    }
    return false;
}

QString StartupOptions::usage()
{
    return QStringLiteral("Usage: orbel [--workspace DIR] [--cloud-config FILE] [--exit-on-failure]\n"
                          "\n"
                          "  --workspace DIR      the local workspace folder (default: %1)\n"
                          "  --cloud-config FILE  work on the cloud project this file configures\n"
                          "                       (default: %2, when it exists)\n"
                          "  --exit-on-failure    report a failed start on stderr only, without a window\n"
                          "  -h, --help           print this help and exit\n")
        .arg(QDir::toNativeSeparators(defaultWorkspaceDir()), QDir::toNativeSeparators(defaultCloudConfigPath()));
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
