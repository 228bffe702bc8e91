#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orbel {

class Downloader;
class FileDialogs;
class SnackBars;

// Saves a file shared in the notes stream where the user chooses (QML singleton "SharedFiles").
// The save dialog suggests the stored name up to its first "."; the stored extension is always
// appended to the chosen path. A file already at that path is never replaced (the dialog did not
// ask about it): the download goes beside it, as "name (2).ext". A failed download shows the
// error snack bar and leaves no file.
class SharedFileSaver : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SharedFiles)
    QML_SINGLETON
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
public:
    SharedFileSaver(FileDialogs &dialogs, Downloader &downloader, SnackBars &snackBars, QObject *parent = nullptr);

    // One for each engine, with its own save dialog and downloads into the workspace's shared
    // files, on the program's snack bars (from the context start-up handed to the engine).
    static SharedFileSaver *create(QQmlEngine *engine, QJSEngine *);

    bool isSaving() const { return m_saving > 0; }

    // Starts the save and returns at once.
    Q_INVOKABLE void downloadFile(const QString &address, const QString &storedName);
    QCoro::Task<> save(QString address, QString storedName);

Q_SIGNALS:
    void isSavingChanged();
    // The file was written to `path` (beside the target when a file was there).
    void saved(const QString &path);

private:
    FileDialogs &m_dialogs;
    Downloader &m_downloader;
    SnackBars &m_snackBars;
    int m_saving = 0;
};

} // namespace orbel
