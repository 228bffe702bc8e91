#include "controllers/dashboard/shared_file_saver.h"

#include "backend/desktop/downloader.h"
#include "backend/desktop/file_dialogs.h"
#include "controllers/dashboard/saved_file_name.h"
#include "controllers/lifetime_guard.h"
#include "controllers/snack_bars.h"

#include <QUrl>

#include <exception>

namespace orbel {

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
