#include "app/dashboard_access.h"

#include "app/app_context.h"
#include "backend/desktop/downloader.h"
#include "backend/desktop/quick_file_dialogs.h"
#include "backend/files/local_files.h"
#include "controllers/dashboard/dashboard_rules.h"
#include "controllers/dashboard/shared_file_saver.h"
#include "controllers/engine_instances.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

namespace orbel {

namespace {

QWindow *activeQuickWindow()
{
    QWindow *fallback = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!qobject_cast<QQuickWindow *>(window) || !window->isVisible())
            continue;
        if (window->isActive())
            return window;
        if (!fallback)
            fallback = window;
    }
    return fallback;
}

// The saver and what it uses, owned by the engine that asked for it.
class SharedFiles : public SharedFileSaver {
public:
    SharedFiles(std::unique_ptr<QuickFileDialogs> dialogs, std::unique_ptr<Downloader> downloader, SnackBars &snackBars)
        : SharedFileSaver(*dialogs, *downloader, snackBars), m_dialogs(std::move(dialogs)),
          m_downloader(std::move(downloader))
    {
    }

private:
    std::unique_ptr<QuickFileDialogs> m_dialogs;
    std::unique_ptr<Downloader> m_downloader;
};

QString sharedFilesDir(const AppContext &context)
{
    if (const auto *local = dynamic_cast<const LocalFiles *>(context.files.get()))
        return local->filesDir();
    return QDir(context.workspaceDir).filePath(QStringLiteral("files"));
}

} // namespace

void provideDashboardInstances(EngineInstances &instances, AppContext &context)
{
    QQmlEngine *engine = instances.engine();
    instances.provideRecipe<SharedFileSaver>([&context, engine] {
        return new SharedFiles(std::make_unique<QuickFileDialogs>(engine, activeQuickWindow),
                               std::make_unique<Downloader>(sharedFilesDir(context)), context.snackBars);
    });
}

} // namespace orbel
