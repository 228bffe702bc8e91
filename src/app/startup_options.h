#pragma once

#include <QString>
#include <QStringList>

namespace orbel {

struct StartupOptions {
    QString workspaceDir;       // --workspace DIR, else the platform's application-data folder
    QString cloudConfigPath;    // --cloud-config FILE, else cloud.json in the config folder if present
    bool exitOnFailure = false; // --exit-on-failure: report a start-up failure on stderr only

    // Throws std::invalid_argument with a readable message for unknown or incomplete options.
    static StartupOptions parse(const QStringList &arguments);
    static QString defaultWorkspaceDir();
    static QString defaultCloudConfigPath();
};

} // namespace orbel
