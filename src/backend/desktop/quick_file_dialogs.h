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
    ~QuickFileDialogs() override;
    QuickFileDialogs(const QuickFileDialogs &) = delete;
    QuickFileDialogs &operator=(const QuickFileDialogs &) = delete;

    // The window `item` (a Qt Quick item) is shown in; nullptr for anything else.
    static QWindow *windowOf(QObject *item);
    // The active Qt Quick window, else the first one shown; nullptr when none is.
    static QWindow *activeWindow();

    QCoro::Task<std::optional<QString>> chooseFileToOpen() override;
    QCoro::Task<std::optional<QString>> chooseFileToSave(QString suggestedName) override;

    // objectNames of the two dialog items, children of the window.
    static inline const QString kOpenDialogName = QStringLiteral("orbelOpenFileDialog");
    static inline const QString kSaveDialogName = QStringLiteral("orbelSaveFileDialog");

private:
    // One dialog item per kind, kept for the window: each item leaves a drawn dialog behind in
    // the window, so a new item per request would pile them up.
    struct Slot {
        QPointer<QObject> dialog;
        QPointer<QWindow> window;
    };

    QObject *dialogFor(Slot &slot, bool save);
    QCoro::Task<std::optional<QString>> ask(QObject *dialog);

    QPointer<QQmlEngine> m_engine;
    std::function<QWindow *()> m_window;
    Slot m_open;
    Slot m_save;
};

} // namespace orbel
