#pragma once

#include "backend/projects/project_copies.h"
#include "backend/store/document_watch.h"
#include "controllers/live_entries.h"
#include "controllers/stored_entries_model.h"
#include "model/project_member.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orbel {

class DeletedEntries;
class DocumentStore;
class FileDialogs;
class FileStorage;
class Navigator;
class SnackBars;
class UrlOpener;
struct Query;
struct Task;

// The one open project: its header, members, tasks by status, notes stream, assets, the list of
// all users, and the busy flags and upload progress of the writes. Every project lives as one
// full copy per member (users/{uid}/projects/{projectId} and its members, tasks, comments and
// assets), so every write goes to each member's copy in turn.
//
// Screens read the properties and call the Q_INVOKABLE operations without waiting (each returns a
// pending result QML may wait on with then()). The run* coroutines are the same operations for
// C++ callers that want to wait. Reads report nothing; writes report through snack bars.
class ProjectController : public QObject {
    Q_OBJECT
    // A page holds it through a ProjectControllerLease; a dialog is handed it by its opener.
    QML_ELEMENT
    QML_UNCREATABLE("A page holds the ProjectController through a ProjectControllerLease")
    Q_PROPERTY(QVariantMap project READ project NOTIFY projectChanged)
    Q_PROPERTY(bool isFileUploading READ isFileUploading NOTIFY isFileUploadingChanged)
    Q_PROPERTY(bool isUploadFinishing READ isUploadFinishing NOTIFY isUploadFinishingChanged)
    Q_PROPERTY(bool isTaskUpdating READ isTaskUpdating NOTIFY isTaskUpdatingChanged)
    Q_PROPERTY(bool isMembersUpdating READ isMembersUpdating NOTIFY isMembersUpdatingChanged)
    // The last header read failed or found no complete header, or the store stopped following the
    // project's copy: nothing of the project will load, or what was loaded is no longer shown.
    Q_PROPERTY(bool projectLoadFailed READ projectLoadFailed NOTIFY projectLoadFailedChanged)
    Q_PROPERTY(orbel::StoredEntriesModel *comments READ comments CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *assets READ assets CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *users READ users CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *members READ members CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *todoTasks READ todoTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *inProgressTasks READ inProgressTasks CONSTANT)
    Q_PROPERTY(orbel::StoredEntriesModel *completedTasks READ completedTasks CONSTANT)
    Q_PROPERTY(double uploadProgress READ uploadProgress NOTIFY uploadProgressChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString projectId READ projectId NOTIFY projectIdChanged)
public:
    ProjectController(DocumentStore &store, Navigator &navigator, SnackBars &snackBars, QObject *parent = nullptr);
    ~ProjectController() override;

    // The file chooser of addNewCommentFile; without one, sharing a file does nothing.
    void setFileDialogs(FileDialogs *dialogs) { m_fileDialogs = dialogs; }
    // Brings up the file storage client; initialize() calls it once and keeps what it gives.
    void setStorageStarter(std::function<FileStorage *()> start) { m_startStorage = std::move(start); }
    // What hands an asset's link to the browser (by default the system's); see openAssetLink.
    void setLinkOpener(std::unique_ptr<UrlOpener> opener);
    // Milliseconds since 1970-01-01 UTC, read for every asset's "created".
    void setClock(std::function<qint64()> nowMillis) { m_nowMillis = std::move(nowMillis); }

    // The open project's "title", "subtitle", "lead" and "copilot"; empty until the header arrives.
    QVariantMap project() const { return m_project; }
    bool isFileUploading() const { return m_isFileUploading; }
    bool isUploadFinishing() const { return m_isUploadFinishing; }
    bool isTaskUpdating() const { return m_isTaskUpdating; }
    bool isMembersUpdating() const { return m_isMembersUpdating; }
    bool projectLoadFailed() const { return m_projectLoadFailed; }
    StoredEntriesModel *comments() { return &m_comments; }
    StoredEntriesModel *assets() { return &m_assets; }
    StoredEntriesModel *users() { return &m_users; }
    StoredEntriesModel *members() { return &m_members; }
    StoredEntriesModel *todoTasks() { return &m_todoTasks; }
    StoredEntriesModel *inProgressTasks() { return &m_inProgressTasks; }
    StoredEntriesModel *completedTasks() { return &m_completedTasks; }
    double uploadProgress() const { return m_uploadProgress; }
    QString userId() const { return m_userId; }
    QString projectId() const { return m_projectId; }
    FileStorage *storageApp() const { return m_storageApp; }

    // Opens a project: sets userId, then projectId, then starts getProjectData, getUsers and
    // initialize without waiting.
    Q_INVOKABLE void updateProjectAndUserId(const QString &projectId, const QString &userId);
    // Brings up the file storage client once; later calls keep the first.
    Q_INVOKABLE void initialize();

    // Reads. Each list ends up holding exactly the answer of its latest read.
    QCoro::Task<> getProjectData();
    QCoro::Task<> getProjectTasks();
    QCoro::Task<> getProjectComments();
    QCoro::Task<> getProjectAssets();
    QCoro::Task<> getProjectMembers();
    QCoro::Task<> getUsers();

    // Project creation and membership.
    Q_INVOKABLE QCoro::QmlTask newProject(const QString &subtitle, const QString &title, const QString &uid,
                                          const QString &username);
    // newMembers and removedMembers: lists of maps with "uid" and "username" (member entries).
    Q_INVOKABLE QCoro::QmlTask manageProjectMembers(const QString &copilot, const QString &lead,
                                                    const QVariantList &newMembers, const QVariantList &removedMembers,
                                                    const QString &subtitle, const QString &title);
    QCoro::Task<> runNewProject(QString subtitle, QString title, QString uid, QString username);
    QCoro::Task<> runManageProjectMembers(QString copilot, QString lead, QList<ProjectMember> newMembers,
                                          QList<ProjectMember> removedMembers, QString subtitle, QString title);

    // Tasks.
    Q_INVOKABLE QCoro::QmlTask addNewTask(const QString &copilot, const QString &endDate, const QString &phase,
                                          const QString &pilot, int priorityLevel, const QString &startDate,
                                          const QString &taskDescription, const QString &taskTitle);
    Q_INVOKABLE QCoro::QmlTask updateTask(const QString &copilot, const QString &endDate,
                                          const QString &oldTaskDescription, const QString &oldTaskTitle,
                                          const QString &phase, const QString &pilot, int priorityLevel,
                                          const QString &startDate, const QString &status,
                                          const QString &taskDescription, const QString &taskTitle);
    Q_INVOKABLE QCoro::QmlTask addToTodo(const QString &copilot, const QString &endDate, const QString &phase,
                                         const QString &pilot, int priorityLevel, const QString &startDate,
                                         const QString &status, const QString &taskDescription,
                                         const QString &taskTitle);
    Q_INVOKABLE QCoro::QmlTask addToInProgress(const QString &copilot, const QString &endDate, const QString &phase,
                                               const QString &pilot, int priorityLevel, const QString &startDate,
                                               const QString &status, const QString &taskDescription,
                                               const QString &taskTitle);
    Q_INVOKABLE QCoro::QmlTask addToCompleted(const QString &copilot, const QString &endDate, const QString &phase,
                                              const QString &pilot, int priorityLevel, const QString &startDate,
                                              const QString &status, const QString &taskDescription,
                                              const QString &taskTitle);
    Q_INVOKABLE QCoro::QmlTask deleteProjectTask(const QString &status, const QString &taskDescription,
                                                 const QString &taskTitle);
    QCoro::Task<> runAddNewTask(Task task);
    QCoro::Task<> runUpdateTask(QString oldTaskDescription, QString oldTaskTitle, Task task);
    // Moves the task to the list of task.status at once, then writes the status to every copy.
    QCoro::Task<> runMoveTask(QString fromStatus, Task task);
    QCoro::Task<> runDeleteProjectTask(QString status, QString taskDescription, QString taskTitle);
    // Runs `write` only while the writer's own copy still holds the task with the status the
    // board showed; otherwise another member has moved or deleted it since, which is said, and
    // the board is read again.
    QCoro::Task<> unlessChangedElsewhere(QString taskDescription, QString taskTitle, QString status,
                                         std::function<QCoro::Task<>()> write);

    // Notes and assets.
    Q_INVOKABLE QCoro::QmlTask addNewComment(const QString &comment, const QDateTime &created, const QString &username);
    Q_INVOKABLE QCoro::QmlTask addNewCommentFile(const QDateTime &created, const QString &username);
    Q_INVOKABLE QCoro::QmlTask addNewAsset(const QString &path, const QString &pathName);
    Q_INVOKABLE QCoro::QmlTask editAsset(const QString &path, const QString &pathName);
    Q_INVOKABLE QCoro::QmlTask deleteProjectAsset(const QString &path);
    // An asset's link, opened in the browser; one that cannot be opened (not a web address, or
    // refused by the system) shows the error snack bar kLinkNotOpened instead.
    Q_INVOKABLE void openAssetLink(const QString &path);
    static inline const QString kLinkNotOpened = QStringLiteral("This link cannot be opened");
    // The asset menu's "Delete": deleteProjectAsset, then a snack bar that offers to undo it.
    Q_INVOKABLE QCoro::QmlTask deleteProjectAssetWithUndo(const QString &path);
    QCoro::Task<> runAddNewComment(QString comment, QDateTime created, QString username);
    QCoro::Task<> runAddNewCommentFile(QDateTime created, QString username);
    QCoro::Task<> runAddNewAsset(QString path, QString pathName);
    QCoro::Task<> runEditAsset(QString path, QString pathName);
    // The edit asset form's deletion of the old link offers nothing to undo.
    QCoro::Task<> runDeleteProjectAsset(QString path, bool undoable = false);

    // How long the snack bar that offers to undo a deletion stays. Its "Undo" puts back the
    // entries in the list where they stood and the deleted documents in every member's copy,
    // with their paths and fields.
    static constexpr int kUndoShownMs = 6000;

Q_SIGNALS:
    // Everything may have changed: for views built on the controller as a whole.
    void changed();
    void projectChanged();
    void isFileUploadingChanged();
    void isUploadFinishingChanged();
    void isTaskUpdatingChanged();
    // A checked task write (edit, move, delete) has ended; the next one may start.
    void checkedTaskWriteEnded();
    // Every update a move issued has been answered.
    void moveUpdatesLanded();
    void isMembersUpdatingChanged();
    void projectLoadFailedChanged();
    void uploadProgressChanged();
    void userIdChanged();
    void projectIdChanged();

private:
    void setFileUploading(bool on);
    void setUploadFinishing(bool on);
    void setTaskUpdating(bool on);
    void setMembersUpdating(bool on);
    void setProjectLoadFailed(bool failed);
    void setUploadProgress(double percent);
    // Each member in turn: `step` for the uid of every member the open copy lists in the store
    // when the write starts (read then, so a member added meanwhile elsewhere is written to), each
    // awaited before the next. False once the controller was released on the way; a failing step
    // throws, and the members after it get nothing.
    QCoro::Task<bool> eachMemberInTurn(std::function<QCoro::Task<>(const QString &uid)> step);
    // The other writes of tasks, notes and assets: each member in turn takes `step`; a failure
    // shows the error snack bar.
    QCoro::Task<> writeEachMemberInTurn(std::function<QCoro::Task<>(const QString &uid)> step);
    // addNewTask and updateTask: busy while each member in turn takes `step`, then the task lists
    // take `written` (what the steps did to the signed-in user's copy, asked for once they are
    // done) row by row, and `done` is shown; a failure shows the error snack bar instead. The
    // tasks are read again whole only when the lists do not follow the copy (a store that cannot
    // watch) or a read of them is still on its way, whose answer would take the place of the
    // change.
    QCoro::Task<> writeTaskToEachMember(std::function<QCoro::Task<>(const QString &uid)> step,
                                        std::function<QList<DocumentChange>()> written, QString done);
    StoredEntriesModel &taskList(const QString &status);
    // The three task lists as one group that the copy's documents are sorted into, each in the
    // order a read gives; the watch of the tasks and this program's own writes both change them.
    QList<LiveList> taskLists();
    QList<LiveList> commentLists();
    QList<LiveList> assetLists();
    QList<LiveList> memberLists();
    void showWriteError();
    // Shows a stored header; false (and nothing changed) when it lacks a key.
    bool showHeader(const Document &document);
    // Follows the open project's copy, so changes made elsewhere show while the page is open.
    void followProject();
    // The open copy is followed: followProject ran for it and no watch has stopped since.
    bool followsProject() const { return m_watches.header != nullptr; }
    // A watch whose reports land in `lists`; its failure stops the following. Null stays null.
    std::unique_ptr<DocumentWatch> follow(std::unique_ptr<DocumentWatch> watch, QList<LiveList> lists);
    std::unique_ptr<DocumentWatch> follow(const QString &path, QList<LiveList> lists);
    void stopFollowing();
    // One of a move's updates, issued without waiting, counted until it is answered.
    QCoro::Task<> moveUpdate(QCoro::Task<> update);
    void offerUndo(const QString &title, StoredEntriesModel &list, std::shared_ptr<DeletedEntries> deleted);
    QCoro::Task<> runUndoDelete(StoredEntriesModel *list, std::shared_ptr<DeletedEntries> deleted);

    DocumentStore &m_store;
    ProjectCopies m_copies;
    Navigator &m_navigator;
    SnackBars &m_snackBars;
    FileDialogs *m_fileDialogs = nullptr;
    std::function<FileStorage *()> m_startStorage;
    std::function<qint64()> m_nowMillis;
    std::unique_ptr<UrlOpener> m_linkOpener;

    QVariantMap m_project;
    bool m_isFileUploading = false;
    bool m_isUploadFinishing = false;
    bool m_isTaskUpdating = false;
    bool m_checkedTaskWriteRunning = false;
    // Updates that moves issued without waiting and that have not been answered yet.
    int m_moveUpdatesLanding = 0;
    bool m_isMembersUpdating = false;
    bool m_projectLoadFailed = false;
    StoredEntriesModel m_comments;
    StoredEntriesModel m_assets;
    StoredEntriesModel m_users;
    StoredEntriesModel m_members;
    StoredEntriesModel m_todoTasks;
    StoredEntriesModel m_inProgressTasks;
    StoredEntriesModel m_completedTasks;
    double m_uploadProgress = 0.0;
    QString m_userId;
    QString m_projectId;
    FileStorage *m_storageApp = nullptr;

    // Each read takes the next number of its kind; an answer that is not the latest is dropped.
    struct ReadCounters {
        int header = 0, tasks = 0, comments = 0, assets = 0, members = 0, users = 0;
    } m_reads;
    // The latest read of the tasks has not answered yet.
    bool m_tasksReading = false;
    // The moves on their way, by the task's title and description: the column of the latest, the
    // columns of the earlier ones it overtook, and how many are still being written.
    struct MoveUnderWay {
        QString status;
        QStringList overtaken;
        int writing = 0;
    };
    QHash<std::pair<QString, QString>, MoveUnderWay> m_movesUnderWay;

    struct Watches {
        std::unique_ptr<DocumentWatch> header, tasks, comments, assets, members, users;
    } m_watches;
    // A read of lists that `watch` follows (see followProject): they empty as it starts; gives the
    // answer of read number `read` while it is still the latest of `counter`, else nothing (and
    // nothing when it failed: the lists stay empty).
    QCoro::Task<std::optional<QList<Document>>> readFollowed(Query query, const int &counter, int read,
                                                             std::unique_ptr<DocumentWatch> Watches::*watch,
                                                             QList<LiveList> lists);
    // readFollowed into the one list of `lists`, which holds the answer of its latest read.
    QCoro::Task<> readList(Query query, int &counter, std::unique_ptr<DocumentWatch> Watches::*watch,
                           QList<LiveList> lists);
};

} // namespace orbel
