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
    const QString target = dashboard::savedFilePath(*chosen, storedName);
    ++m_saving;
    Q_EMIT isSavingChanged();
    bool ok = true;
    try {
        co_await m_downloader.download(QUrl(address), target);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!alive)
        co_return;
    --m_saving;
    Q_EMIT isSavingChanged();
    if (ok)
        Q_EMIT saved(target);
    else
        m_snackBars.getErrorSnackBar(QStringLiteral("Something went wrong, Please try again"));
}

} // namespace orbel
