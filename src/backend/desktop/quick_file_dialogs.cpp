#include "backend/desktop/quick_file_dialogs.h"

#include "backend/files/file_storage.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace orbel {

namespace {

// Values of FileDialog.fileMode.
constexpr int kModeOpenFile = 0;
constexpr int kModeSaveFile = 2;

// Collects the dialog's answer; it may come before anyone waits for it.
class DialogAnswer : public QObject {
    Q_OBJECT
public:
    std::optional<bool> accepted;

signals:
    void answered();

public slots:
    void accept() { answer(true); }
    void reject() { answer(false); }

private:
    void answer(bool value)
    {
        if (accepted)
            return;
        accepted = value;
        emit answered();
    }
};

struct LaterDeleter {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

} // namespace

QuickFileDialogs::QuickFileDialogs(QQmlEngine *engine, std::function<QWindow *()> window)
    : m_engine(engine), m_window(std::move(window))
{
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::chooseFileToOpen()
{
    auto path = co_await ask(false, kOpenTitle, kOpenFilters, QString());
    if (path && !QFileInfo(*path).isFile())
        throw FileError(QStringLiteral("%1 is not a file that can be shared").arg(QFileInfo(*path).fileName()));
    co_return path;
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::chooseFileToSave(QString suggestedName)
{
    return ask(true, QString(), {}, std::move(suggestedName));
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::ask(bool save, QString title, QStringList filters,
                                                          QString suggestedName)
{
    if (!m_engine)
        throw FileError(QStringLiteral("The file dialog is not available"));
    QQmlComponent component(m_engine);
    component.setData("import QtQuick\nimport QtQuick.Dialogs\nFileDialog {}\n", QUrl());
    std::unique_ptr<QObject, LaterDeleter> dialog(component.create());
    if (!dialog)
        throw FileError(QStringLiteral("The file dialog cannot be shown: %1").arg(component.errorString()));
    QQmlEngine::setObjectOwnership(dialog.get(), QQmlEngine::CppOwnership);

    QWindow *window = m_window ? m_window() : nullptr;
    dialog->setObjectName(kDialogObjectName);
    if (window) {
        dialog->setParent(window);
        dialog->setProperty("parentWindow", QVariant::fromValue(window));
    }
    dialog->setProperty("title", title);
    dialog->setProperty("fileMode", save ? kModeSaveFile : kModeOpenFile);
    if (!filters.isEmpty())
        dialog->setProperty("nameFilters", filters);
    // Without a folder the dialog would start in the program's working folder.
    const QString folder = QStandardPaths::writableLocation(save ? QStandardPaths::DownloadLocation
                                                                 : QStandardPaths::DocumentsLocation);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    if (save && !suggestedName.isEmpty()) {
        const QString base = folder.isEmpty() ? QDir::homePath() : folder;
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(base).filePath(suggestedName)));
    }

    DialogAnswer answer;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &answer, SLOT(accept()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &answer, SLOT(reject()));
    // A dialog destroyed with its window counts as cancelled.
    QObject::connect(dialog.get(), &QObject::destroyed, &answer, &DialogAnswer::reject);
    QPointer<QObject> guard(dialog.get());
    QMetaObject::invokeMethod(dialog.get(), "open");
    if (!answer.accepted)
        co_await qCoro(&answer, &DialogAnswer::answered);

    if (!guard) {
        dialog.release();
        co_return std::nullopt;
    }
    if (!*answer.accepted)
        co_return std::nullopt;
    const QUrl chosen = dialog->property("selectedFile").toUrl();
    if (!chosen.isLocalFile() || chosen.toLocalFile().isEmpty())
        throw FileError(QStringLiteral("The chosen location is not a local file"));
    co_return chosen.toLocalFile();
}

} // namespace orbel

#include "quick_file_dialogs.moc"
