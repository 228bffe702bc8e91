// The notes stream and assets writes of ProjectController: the local list changes at once, then
// every member's copy gets the same entry in turn.
#include "controllers/dashboard/project_controller.h"

#include "backend/desktop/file_dialogs.h"
#include "backend/desktop/url_opener.h"
#include "backend/files/file_storage.h"
#include "backend/files/object_path.h"
#include "backend/store/document_id.h"
#include "backend/store/document_store.h"
#include "controllers/dashboard/deleted_entries.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/snack_bars.h"
#include "model/asset.h"
#include "model/comment.h"
#include "model/paths.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace orbel {

using namespace project_writes;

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
    return runEditAsset(path, pathName);
}

QCoro::QmlTask ProjectController::deleteProjectAsset(const QString &path)
{
    return runDeleteProjectAsset(path);
}

void ProjectController::openAssetLink(const QString &path)
{
    if (!m_linkOpener || !m_linkOpener->open(path))
        m_snackBars.getErrorSnackBar(kLinkNotOpened);
}

QCoro::QmlTask ProjectController::deleteProjectAssetWithUndo(const QString &path)
{
    return runDeleteProjectAsset(path, true);
}

QCoro::Task<> ProjectController::runAddNewComment(QString comment, QDateTime created, QString username)
{
    const Fields stored = Comment{QStringLiteral("text"), comment, username, {}, created}.toJson();
    m_comments.append(stored);
    return writeEachMemberInTurn([&store = m_store, projectId = m_projectId, stored](const QString &uid) {
        return added(store.add(paths::comments(uid, projectId), stored));
    });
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

        const Fields note =
            Comment{QStringLiteral("file"), stored.downloadUrl, username, file.fileName(), created}.toJson();
        m_comments.append(note);
        const std::function<QCoro::Task<>(const QString &)> addToCopy = [&store = m_store, projectId,
                                                                         note](const QString &uid) {
            return added(store.add(paths::comments(uid, projectId), note));
        };
        if (!co_await eachMemberInTurn(addToCopy))
            co_return;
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
    m_assets.prepend(Asset{path, pathName, {}}.toJson());
    // "created" is read anew for every member as their turn comes; turns come only while the
    // controller lives, so its clock may be read in them.
    return writeEachMemberInTurn([this, projectId = m_projectId, path, pathName](const QString &uid) {
        const Fields stored = Asset{path, pathName, assetCreatedText(m_nowMillis())}.toJson();
        return added(m_store.add(paths::assets(uid, projectId), stored));
    });
}

// The edited asset's new entry, with the same steps as a new one: it too goes to the top.
QCoro::Task<> ProjectController::runEditAsset(QString path, QString pathName)
{
    return runAddNewAsset(std::move(path), std::move(pathName));
}

QCoro::Task<> ProjectController::runDeleteProjectAsset(QString path, bool undoable)
{
    const LifetimeGuard alive(this);
    auto deleted = std::make_shared<DeletedEntries>(m_projectId);
    // However the deletion ends, an undo waiting for it may go on.
    const auto walkOver = qScopeGuard([deleted] { deleted->walked(); });
    deleted->takeRows(m_assets, [&](const Document &entry) {
        const auto value = entry.value(QStringLiteral("path"));
        return value && value->isString() && value->toString() == path;
    });
    if (undoable && !deleted->rows().isEmpty())
        offerUndo(QStringLiteral("Asset deleted"), m_assets, deleted);
    const std::function<QCoro::Task<>(const QString &)> deleteInCopy =
        [&store = m_store, alive, projectId = m_projectId, path, deleted](const QString &uid) {
            return DeletedEntries::removeEachFound(
                store, alive, Query::where(paths::assets(uid, projectId), QStringLiteral("path"), path), deleted);
        };
    try {
        co_await eachMemberInTurn(deleteInCopy);
    } catch (const StoreError &) {
        // Not reported: the deletion's outcome is not followed up.
    }
}

} // namespace orbel
