#include "backend/desktop/quick_file_dialogs.h"

#include "backend/files/file_storage.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

namespace orbel {

namespace {

// Values of FileDialog.fileMode.
constexpr int kModeOpenFile = 0;
constexpr int kModeSaveFile = 2;

// Marks a dialog item that is waiting for an answer; kept on the item, which outlives any request.
constexpr char kBusyProperty[] = "orbelAsking";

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

QString startFolder(bool save)
{
    const QString folder =
        QStandardPaths::writableLocation(save ? QStandardPaths::DownloadLocation : QStandardPaths::DocumentsLocation);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/'));
}

} // namespace

QWindow *QuickFileDialogs::windowOf(QObject *item)
{
    auto *quickItem = qobject_cast<QQuickItem *>(item);
    return quickItem ? quickItem->window() : nullptr;
}

QWindow *QuickFileDialogs::activeWindow()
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

QuickFileDialogs::QuickFileDialogs(QQmlEngine *engine, std::function<QWindow *()> window)
    : m_engine(engine), m_window(std::move(window))
{
}

QuickFileDialogs::~QuickFileDialogs()
{
    // A request still waiting is answered as cancelled when its item goes.
    delete m_open.dialog.data();
    delete m_save.dialog.data();
}

QObject *QuickFileDialogs::dialogFor(Slot &slot, bool save)
{
    QWindow *window = m_window ? m_window() : nullptr;
    if (slot.dialog && slot.window == window)
        return slot.dialog;
    delete slot.dialog.data();
    if (!m_engine)
        throw FileError(QStringLiteral("The file dialog is not available"));

    QQmlComponent component(m_engine);
    component.setData("import QtQuick\nimport QtQuick.Dialogs\nFileDialog {}\n", QUrl());
    QObject *dialog = component.create();
    if (!dialog)
        throw FileError(QStringLiteral("The file dialog cannot be shown: %1").arg(component.errorString()));
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setObjectName(save ? kSaveDialogName : kOpenDialogName);
    if (window) {
        dialog->setParent(window);
        dialog->setProperty("parentWindow", QVariant::fromValue(window));
    }
    dialog->setProperty("fileMode", save ? kModeSaveFile : kModeOpenFile);
    if (save) {
        dialog->setProperty("title", QString());
    } else {
        dialog->setProperty("title", kOpenTitle);
        dialog->setProperty("nameFilters", kOpenFilters);
    }
    // Without a folder the dialog would start in the program's working folder.
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(startFolder(save)));
    slot.dialog = dialog;
    slot.window = window;
    return dialog;
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::chooseFileToOpen()
{
    auto path = co_await ask(dialogFor(m_open, false));
    if (path && !QFileInfo(*path).isFile())
        throw FileError(QStringLiteral("%1 is not a file that can be shared").arg(QFileInfo(*path).fileName()));
    co_return path;
}

QCoro::Task<std::optional<QString>> QuickFileDialogs::chooseFileToSave(QString suggestedName)
{
    QObject *dialog = dialogFor(m_save, true);
    if (!dialog->property(kBusyProperty).toBool()) {
        QString folder = dialog->property("currentFolder").toUrl().toLocalFile();
        if (folder.isEmpty())
            folder = startFolder(true);
        if (isPlainFileName(suggestedName)) {
            dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder).filePath(suggestedName)));
        } else {
            // As a file, "" or ".." would name the folder itself (the dialog would open one level
            // up, offering the folder's name) and "a/b" another folder: offer no name instead.
            // (The folder with a trailing "/": an empty file would reset the folder to the
            // working folder.)
            dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder).absolutePath() + QLatin1Char('/')));
        }
    }
    co_return co_await ask(dialog);
}

// Touches nothing of `this`: a request may finish after the dialogs object is gone.
QCoro::Task<std::optional<QString>> QuickFileDialogs::ask(QObject *dialog)
{
    if (dialog->property(kBusyProperty).toBool())
        throw FileError(QStringLiteral("A file dialog is already open"));
    QPointer<QObject> guard(dialog);
    DialogAnswer answer;
    QObject::connect(dialog, SIGNAL(accepted()), &answer, SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), &answer, SLOT(reject()));
    // A dialog destroyed with its window counts as cancelled.
    QObject::connect(dialog, &QObject::destroyed, &answer, &DialogAnswer::reject);
    dialog->setProperty(kBusyProperty, true);
    QMetaObject::invokeMethod(dialog, "open");
    if (!answer.accepted)
        co_await qCoro(&answer, &DialogAnswer::answered);
    if (!guard)
        co_return std::nullopt;
    dialog->setProperty(kBusyProperty, false);
    if (!*answer.accepted)
        co_return std::nullopt;
    const QUrl chosen = dialog->property("selectedFile").toUrl();
    if (chosen.isLocalFile() && !chosen.toLocalFile().isEmpty())
        co_return chosen.toLocalFile();
    // The drawn dialog gives a typed save name as a bare path, without the file: scheme.
    if (chosen.scheme().isEmpty() && QDir::isAbsolutePath(chosen.path()))
        co_return QDir::cleanPath(chosen.path());
    throw FileError(QStringLiteral("The chosen location is not a local file"));
}

} // namespace orbel

#include "quick_file_dialogs.moc"
