#pragma once

#include <QString>
#include <QStringList>

namespace orbel {

struct StartupOptions {
    QString workspaceDir;       // --workspace DIR, else the platform's application-data folder
    QString cloudConfigPath;    // --cloud-config FILE, else cloud.json in the config folder if present
    bool exitOnFailure = false; // --exit-on-failure: report a start-up failure on stderr only
    bool helpRequested = false; // --help, -h: print usage() and end

    // `arguments` as the toolkit leaves them (its own options taken out). Throws
    // std::invalid_argument with a readable message for an unknown option, a missing or empty
    // value, an option where a value belongs, or an argument that belongs to no option.
    static StartupOptions parse(const QStringList &arguments);
    static QString usage();
    // Whether the raw command line asks for the usage: looked at before the toolkit starts, so
    // that the help prints even where no window can open.
    static bool asksForHelp(int argc, const char *const *argv);
    static QString defaultWorkspaceDir();
    static QString defaultCloudConfigPath();
};

} // namespace orbel
