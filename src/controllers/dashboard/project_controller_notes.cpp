// The notes stream and assets writes of ProjectController: the local list changes at once, then
// every member's copy gets the same entry in turn.
#include "controllers/dashboard/project_controller.h"

#include "backend/desktop/file_dialogs.h"
#include "backend/files/file_storage.h"
#include "backend/files/object_path.h"
#include "backend/store/document_id.h"
#include "backend/store/document_store.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/snack_bars.h"
#include "model/asset.h"
#include "model/paths.h"

#include <QFileInfo>

namespace orbel {

using namespace project_writes;

namespace {

Fields assetFields(const QString &path, const QString &pathName)
{
    return {{"type", Value::null()}, {"path", path}, {"pathName", pathName}};
}

} // namespace

QCoro::QmlTask ProjectController::addNewComment(const QString &comment, const QDateTime &created,
                                                const QString &username)
{
    return runAddNewComment(comment, created, username);
}

QCoro::QmlTask ProjectController::addNewCommentFile(const QDateTime &created, const QString &username)
{
    return runAddNewCommentFile(created, username);
}

QCoro::QmlTask ProjectController::addNewAsset(const QString &path, const QString &pathName)
{
    return runAddNewAsset(path, pathName);
}

QCoro::QmlTask ProjectController::editAsset(const QString &path, const QString &pathName)
{
    return runAddNewAsset(path, pathName);
}

QCoro::QmlTask ProjectController::deleteProjectAsset(const QString &path)
{
    return runDeleteProjectAsset(path);
}

QCoro::Task<> ProjectController::runAddNewComment(QString comment, QDateTime created, QString username)
{
    const LifetimeGuard alive(this);
    const Value when = Value::timestamp(created);
    m_comments.append(Fields{{"type", "text"}, {"comment", comment}, {"created", when}, {"username", username}});
    const Fields stored{{"type", "text"}, {"comment", comment}, {"username", username}, {"created", when}};
    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    try {
        for (const QString &uid : uids) {
            co_await m_store.add(paths::comments(uid, projectId), stored);
            if (!alive)
                co_return;
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        showWriteError();
    }
}

QCoro::Task<> ProjectController::runAddNewCommentFile(QDateTime created, QString username)
{
    const LifetimeGuard alive(this);
    if (!m_fileDialogs)
        co_return;
    std::optional<QString> chosen;
    try {
        chosen = co_await m_fileDialogs->chooseFileToOpen();
    } catch (const FileError &) {
        chosen.reset();
    }
    if (!alive || !chosen)
        co_return; // cancelled: nothing changes, nothing is shown
    const QString projectId = m_projectId;

    try {
        const QFileInfo file(*chosen);
        if (!file.isFile())
            throw FileError(QStringLiteral("The chosen file does not exist"));
        initialize();
        if (!m_storageApp)
            throw FileError(QStringLiteral("Sharing files is not available"));
        // A folder of its own per upload: a later file of the same name never replaces this one.
        const QString objectPath = uploadObjectPath(newDocumentId(), file.fileName());

        // Named, not a temporary of the co_await: g++ 12 mishandles such temporaries' lifetimes.
        const std::function<void(const UploadProgress &)> onProgress = [this, alive](const UploadProgress &p) {
            if (!alive)
                return;
            setFileUploading(false);
            if (p.totalBytes > 0)
                setUploadProgress(double(p.bytesSent) / double(p.totalBytes) * 100.0);
            if (p.state == UploadProgress::State::Success)
                setUploadFinishing(true);
        };
        const QString localFile = file.absoluteFilePath();
        setFileUploading(true);
        const StoredFile stored = co_await m_storageApp->upload(objectPath, localFile, onProgress);
        if (!alive)
            co_return;
        setFileUploading(false);
        setUploadFinishing(true);

        const Value when = Value::timestamp(created);
        const Fields note{{"type", "file"},
                          {"comment", stored.downloadUrl},
                          {"username", username},
                          {"filename", file.fileName()},
                          {"created", when}};
        m_comments.append(note);
        const QStringList uids = memberUids();
        for (const QString &uid : uids) {
            co_await m_store.add(paths::comments(uid, projectId), note);
            if (!alive)
                co_return;
        }
        setUploadFinishing(false);
    } catch (const std::exception &) {
        // FileError or StoreError: the upload or a copy's note failed.
        if (!alive)
            co_return;
        setFileUploading(false);
        setUploadFinishing(false);
        showWriteError();
    }
}

QCoro::Task<> ProjectController::runAddNewAsset(QString path, QString pathName)
{
    const LifetimeGuard alive(this);
    m_assets.prepend(assetFields(path, pathName));
    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    try {
        for (const QString &uid : uids) {
            Fields stored = assetFields(path, pathName);
            stored.append(QStringLiteral("created"), assetCreatedText(m_nowMillis()));
            co_await m_store.add(paths::assets(uid, projectId), stored);
            if (!alive)
                co_return;
        }
    } catch (const StoreError &) {
        if (!alive)
            co_return;
        showWriteError();
    }
}

QCoro::Task<> ProjectController::runDeleteProjectAsset(QString path)
{
    const LifetimeGuard alive(this);
    m_assets.removeIf([&](const Document &entry) {
        const auto value = entry.value(QStringLiteral("path"));
        return value && value->isString() && value->toString() == path;
    });
    const QStringList uids = memberUids();
    const QString projectId = m_projectId;
    try {
        for (const QString &uid : uids) {
            const QList<Document> found =
                co_await m_store.query(Query::where(paths::assets(uid, projectId), QStringLiteral("path"), path));
            if (!alive)
                co_return;
            for (const Document &document : found)
                issue(m_store.remove(document.path));
        }
    } catch (const StoreError &) {
        // Not reported: the deletion's outcome is not followed up.
    }
}

} // namespace orbel
