#pragma once

#include "backend/desktop/file_dialogs.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QObject;
class QQmlEngine;
class QWindow;

namespace orbel {

// File dialogs through QtQuick.Dialogs: the platform's native dialog where the desktop offers one
// (GTK or the desktop portal), else Qt Quick's own dialog drawn inside the window.
class QuickFileDialogs final : public FileDialogs {
public:
    static inline const QString kOpenTitle = QStringLiteral("File Picker");
    // "*" rather than "*.*": on this platform "*.*" would hide every file without an extension.
    static inline const QStringList kOpenFilters = {QStringLiteral("All Files (*)")};

    // `window` gives the window the dialog belongs to at the time it opens.
    QuickFileDialogs(QQmlEngine *engine, std::function<QWindow *()> window);

    QCoro::Task<std::optional<QString>> chooseFileToOpen() override;
    QCoro::Task<std::optional<QString>> chooseFileToSave(QString suggestedName) override;

    // objectName of the dialog item while a dialog is open, to find it in the window's children.
    static inline const QString kDialogObjectName = QStringLiteral("orbelFileDialog");

private:
    QCoro::Task<std::optional<QString>> ask(bool save, QString title, QStringList filters,
                                            QString suggestedName);

    QPointer<QQmlEngine> m_engine;
    std::function<QWindow *()> m_window;
};

} // namespace orbel
