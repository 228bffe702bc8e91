#include "controllers/dashboard/shared_file_saver.h"

#include "backend/desktop/downloader.h"
#include "backend/desktop/file_dialogs.h"
#include "backend/desktop/quick_file_dialogs.h"
#include "backend/files/local_files.h"
#include "controllers/app_context.h"
#include "controllers/dashboard/saved_file_name.h"
#include "controllers/engine_context.h"
#include "controllers/lifetime_guard.h"
#include "controllers/snack_bars.h"

#include <QDir>
#include <QUrl>

#include <exception>
#include <memory>

namespace orbel {

namespace {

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

SharedFileSaver *SharedFileSaver::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "SharedFiles");
    if (!context)
        return nullptr;
    return new SharedFiles(std::make_unique<QuickFileDialogs>(engine, QuickFileDialogs::activeWindow),
                           std::make_unique<Downloader>(sharedFilesDir(context->app())), context->app().snackBars);
}

SharedFileSaver::SharedFileSaver(FileDialogs &dialogs, Downloader &downloader, SnackBars &snackBars, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_downloader(downloader), m_snackBars(snackBars)
{
}

void SharedFileSaver::downloadFile(const QString &address, const QString &storedName)
{
    save(address, storedName);
}

QCoro::Task<> SharedFileSaver::save(QString address, QString storedName)
{
    const LifetimeGuard alive(this);
    const std::optional<QString> chosen = co_await m_dialogs.chooseFileToSave(dashboard::suggestedFileName(storedName));
    if (!alive || !chosen || chosen->isEmpty())
        co_return;
    // The dialog asked about replacing the chosen path, never about this one with the extension
    // added: a file there is kept, and the download goes beside it under the next free name.
    const QString target = dashboard::savedFilePath(*chosen, storedName);
    ++m_saving;
    Q_EMIT isSavingChanged();
    QString written;
    try {
        written = co_await m_downloader.download(QUrl(address), target, {}, Downloader::Existing::KeepBeside);
    } catch (const std::exception &) {
        written.clear();
    }
    if (!alive)
        co_return;
    --m_saving;
    Q_EMIT isSavingChanged();
    if (!written.isEmpty())
        Q_EMIT saved(written);
    else
        m_snackBars.getErrorSnackBar(QStringLiteral("Something went wrong, Please try again"));
}

} // namespace orbel
