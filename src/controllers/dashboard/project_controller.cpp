#include "controllers/dashboard/project_controller.h"

#include "backend/desktop/url_opener.h"
#include "backend/files/file_storage.h"
#include "backend/store/document_store.h"
#include "controllers/dashboard/deleted_entries.h"
#include "controllers/dashboard/project_writes.h"
#include "controllers/lifetime_guard.h"
#include "controllers/snack_bars.h"
#include "model/asset.h"
#include "model/comment.h"
#include "model/paths.h"
#include "model/task.h"
#include "model/user.h"

namespace orbel {

using namespace project_writes;

namespace {

QCoro::Task<> awaitQuietly(QCoro::Task<> write)
{
    try {
        co_await write;
    } catch (const StoreError &) {
    }
}

} // namespace

void project_writes::issue(QCoro::Task<> write)
{
    awaitQuietly(std::move(write));
}

QCoro::Task<> project_writes::added(QCoro::Task<QString> add)
{
    co_await add;
}

QCoro::Task<> project_writes::issueForEachFound(DocumentStore &store, LifetimeGuard alive, Query query,
                                                std::function<QCoro::Task<>(const QString &path)> write)
{
    const QList<Document> found = co_await store.query(std::move(query));
    if (!alive)
        co_return;
    for (const Document &document : found)
        issue(write(document.path()));
}

QCoro::Task<bool> ProjectController::eachMemberInTurn(std::function<QCoro::Task<>(const QString &uid)> step)
{
    return m_copies.eachMemberInTurn(
        m_userId, m_projectId, [alive = LifetimeGuard(this)] { return bool(alive); }, std::move(step));
}

QCoro::Task<> ProjectController::writeEachMemberInTurn(std::function<QCoro::Task<>(const QString &uid)> step)
{
    const LifetimeGuard alive(this);
    try {
        co_await eachMemberInTurn(step);
    } catch (const StoreError &) {
        if (alive)
            showWriteError();
    }
}

// -- undoing a deletion -----------------------------------------------------------------------

void ProjectController::offerUndo(const QString &title, StoredEntriesModel &list,
                                  std::shared_ptr<DeletedEntries> deleted)
{
    m_snackBars.offerAction(
        SnackBars::Success, title, QStringLiteral("Undo"),
        [this, alive = LifetimeGuard(this), list = &list, deleted] {
            if (alive)
                runUndoDelete(list, deleted);
        },
        kUndoShownMs);
}

QCoro::Task<> ProjectController::runUndoDelete(StoredEntriesModel *list, std::shared_ptr<DeletedEntries> deleted)
{
    const LifetimeGuard alive(this);
    // Back in the list at once, where they stood, unless another project has been opened since.
    if (deleted->projectId() == m_projectId)
        for (const DeletedEntries::Row &row : deleted->rows())
            list->insert(row.row, row.entry);
    try {
        co_await deleted->untilSettled();
        if (!alive)
            co_return;
        // Member by member, as the deletion found them.
        for (const Document &document : deleted->stored()) {
            co_await m_store.set(document.path(), document.fields);
            if (!alive)
                co_return;
        }
    } catch (const StoreError &) {
        if (alive)
            showWriteError();
    }
}

ProjectController::ProjectController(DocumentStore &store, Navigator &navigator, SnackBars &snackBars, QObject *parent)
    : QObject(parent), m_store(store), m_copies(store), m_navigator(navigator), m_snackBars(snackBars),
      m_nowMillis([] { return QDateTime::currentMSecsSinceEpoch(); }), m_linkOpener(std::make_unique<UrlOpener>()),
      m_comments(Comment::storedKeys(), this), m_assets(Asset::storedKeys(), this), m_users(User::storedKeys(), this),
      m_members(ProjectMember::storedKeys(), this), m_todoTasks(Task::storedKeys(), this),
      m_inProgressTasks(Task::storedKeys(), this), m_completedTasks(Task::storedKeys(), this)
{
    // The moves and deletions find a task by these two.
    for (auto *list : {&m_todoTasks, &m_inProgressTasks, &m_completedTasks})
        list->setEntryKeys({QStringLiteral("taskTitle"), QStringLiteral("taskDescription")});
}

void ProjectController::setLinkOpener(std::unique_ptr<UrlOpener> opener)
{
    m_linkOpener = std::move(opener);
}

ProjectController::~ProjectController() = default;

// -- flags -------------------------------------------------------------------------------------

void ProjectController::setFileUploading(bool on)
{
    if (m_isFileUploading == on)
        return;
    m_isFileUploading = on;
    Q_EMIT isFileUploadingChanged();
}

void ProjectController::setUploadFinishing(bool on)
{
    if (m_isUploadFinishing == on)
        return;
    m_isUploadFinishing = on;
    Q_EMIT isUploadFinishingChanged();
}

void ProjectController::setTaskUpdating(bool on)
{
    if (m_isTaskUpdating == on)
        return;
    m_isTaskUpdating = on;
    Q_EMIT isTaskUpdatingChanged();
}

void ProjectController::setMembersUpdating(bool on)
{
    if (m_isMembersUpdating == on)
        return;
    m_isMembersUpdating = on;
    Q_EMIT isMembersUpdatingChanged();
}

void ProjectController::setUploadProgress(double percent)
{
    if (m_uploadProgress == percent)
        return;
    m_uploadProgress = percent;
    Q_EMIT uploadProgressChanged();
}

void ProjectController::showWriteError()
{
    m_snackBars.getErrorSnackBar(kFailed);
}

StoredEntriesModel &ProjectController::taskList(const QString &status)
{
    if (status == kTodo)
        return m_todoTasks;
    if (status == kInProgress)
        return m_inProgressTasks;
    return m_completedTasks;
}

// -- opening and reads -------------------------------------------------------------------------

void ProjectController::updateProjectAndUserId(const QString &projectId, const QString &userId)
{
    const bool otherProject = projectId != m_projectId || userId != m_userId;
    if (m_userId != userId) {
        m_userId = userId;
        Q_EMIT userIdChanged();
    }
    if (m_projectId != projectId) {
        m_projectId = projectId;
        Q_EMIT projectIdChanged();
    }
    if (otherProject) {
        // Nothing of the former project stays on show, and no read still on its way for it lands.
        m_reads.header++, m_reads.tasks++, m_reads.comments++, m_reads.assets++, m_reads.members++;
        m_tasksReading = false;
        if (!m_project.isEmpty()) {
            m_project.clear();
            Q_EMIT projectChanged();
        }
        for (auto *list : {&m_members, &m_assets, &m_comments, &m_todoTasks, &m_inProgressTasks, &m_completedTasks})
            list->clear();
        Q_EMIT changed();
        m_watches = {};
    }
    getProjectData();
    getUsers();
    initialize();
}

void ProjectController::initialize()
{
    if (m_storageApp || !m_startStorage)
        return;
    try {
        m_storageApp = m_startStorage();
    } catch (const FileError &) {
        // Not reported: sharing a file says so when it is tried.
    }
}

void ProjectController::setProjectLoadFailed(bool failed)
{
    if (m_projectLoadFailed == failed)
        return;
    m_projectLoadFailed = failed;
    Q_EMIT projectLoadFailedChanged();
}

QCoro::Task<> ProjectController::getProjectData()
{
    const LifetimeGuard alive(this);
    const int read = ++m_reads.header;
    setProjectLoadFailed(false);
    Document document;
    try {
        document = co_await m_store.get(paths::project(m_userId, m_projectId));
    } catch (const StoreError &) {
        // A missing project loads nothing; the page offers to try again.
        if (alive && read == m_reads.header)
            setProjectLoadFailed(true);
        co_return;
    }
    if (!alive || read != m_reads.header)
        co_return;
    // Like the header, the flag follows the read that answered last (a watch may have failed
    // while this one was on its way).
    setProjectLoadFailed(false);
    followProject();
    getProjectMembers();
    getProjectAssets();
    getProjectComments();
    getProjectTasks();

    if (!showHeader(document))
        setProjectLoadFailed(true); // a header lacking a key leaves the shown one as it is
}

bool ProjectController::showHeader(const Document &document)
{
    const auto text = [&document](const char *key) -> std::optional<QString> {
        const auto value = document.value(QString::fromLatin1(key));
        if (!value || !value->isString())
            return std::nullopt;
        return value->toString();
    };
    const auto title = text("title");
    const auto subtitle = text("subtitle");
    const auto lead = text("lead");
    const auto copilot = text("copilot");
    if (!title || !subtitle || !lead || !copilot)
        return false;
    const QVariantMap header{{QStringLiteral("title"), *title},
                             {QStringLiteral("subtitle"), *subtitle},
                             {QStringLiteral("lead"), *lead},
                             {QStringLiteral("copilot"), *copilot}};
    m_project = header;
    Q_EMIT projectChanged();
    Q_EMIT changed();
    return true;
}

QCoro::Task<std::optional<QList<Document>>>
ProjectController::readFollowed(Query query, const int &counter, int read,
                                std::unique_ptr<DocumentWatch> Watches::*watch, QList<LiveList> lists)
{
    const LifetimeGuard alive(this);
    const QString collection = query.collection;
    // Where the store can carry a watch on from a read, the list's watch begins where this read
    // ends, so nothing is read twice; the watch before it has nothing to add meanwhile.
    const bool followAfter = m_store.watchesAfterReads();
    if (followAfter)
        (m_watches.*watch).reset();
    for (const LiveList &list : std::as_const(lists))
        list.model->clear();
    CollectionRead answer;
    bool failed = false;
    try {
        // A store that cannot carry a watch on from it reads as list() or query() would.
        // Named, not a temporary of the co_await: g++ 12 mishandles such temporaries.
        auto reading = m_store.queryToFollow(std::move(query));
        answer = co_await reading;
    } catch (const StoreError &) {
        failed = true;
    }
    if (!alive || read != counter)
        co_return std::nullopt;
    if (followAfter && followsProject()) {
        // A failed read leaves the lists empty; the watch then reads the copy itself and lines
        // the lists up with it, or stops the following, as a watch started with the read would.
        m_watches.*watch = failed ? follow(collection, std::move(lists))
                                  : follow(m_store.watchAfter(collection, answer), std::move(lists));
    }
    if (failed)
        co_return std::nullopt;
    co_return std::move(answer.documents);
}

QCoro::Task<> ProjectController::getProjectTasks()
{
    const LifetimeGuard alive(this);
    const int read = ++m_reads.tasks;
    m_tasksReading = true;
    auto reading = readFollowed(Query{paths::tasks(m_userId, m_projectId), {}, CreatedOrder::None}, m_reads.tasks, read,
                                &Watches::tasks, taskLists());
    std::optional<QList<Document>> documents = co_await reading;
    if (!alive || read != m_reads.tasks)
        co_return;
    m_tasksReading = false;
    if (!documents)
        co_return;
    // The answer's documents move into the lists: a large board is handed over, not copied.
    QList<Document> todo, inProgress, completed;
    for (Document &task : *documents) {
        const Value *status = task.fields.find(QStringLiteral("status"));
        if (status && status->isString(kTodo))
            todo.append(std::move(task));
        else if (status && status->isString(kInProgress))
            inProgress.append(std::move(task));
        else
            completed.append(std::move(task));
    }
    m_todoTasks.replace(todo);
    m_inProgressTasks.replace(inProgress);
    m_completedTasks.replace(completed);
}

QCoro::Task<> ProjectController::readList(Query query, int &counter, std::unique_ptr<DocumentWatch> Watches::*watch,
                                          QList<LiveList> lists)
{
    const LifetimeGuard alive(this);
    const int read = ++counter;
    StoredEntriesModel *list = lists.first().model;
    auto reading = readFollowed(std::move(query), counter, read, watch, std::move(lists));
    std::optional<QList<Document>> documents = co_await reading;
    if (alive && documents)
        list->replace(*documents);
}

QCoro::Task<> ProjectController::getProjectComments()
{
    return readList(Query::orderedByCreated(paths::comments(m_userId, m_projectId), CreatedOrder::Ascending),
                    m_reads.comments, &Watches::comments, commentLists());
}

QCoro::Task<> ProjectController::getProjectAssets()
{
    return readList(Query::orderedByCreated(paths::assets(m_userId, m_projectId), CreatedOrder::Descending),
                    m_reads.assets, &Watches::assets, assetLists());
}

QCoro::Task<> ProjectController::getProjectMembers()
{
    return readList(Query{paths::members(m_userId, m_projectId), {}, CreatedOrder::None}, m_reads.members,
                    &Watches::members, memberLists());
}

namespace {

// One list read: the list empties as the read starts and holds exactly the answer of its latest
// read; a failed read leaves it empty.
QCoro::Task<> readInto(QObject *owner, StoredEntriesModel &list, int &counter, QCoro::Task<QList<Document>> answer)
{
    const LifetimeGuard alive(owner);
    const int read = ++counter;
    list.clear();
    QList<Document> documents;
    try {
        documents = co_await answer;
    } catch (const StoreError &) {
        co_return;
    }
    if (!alive || read != counter)
        co_return;
    list.replace(documents);
}

} // namespace

// The users are read before the project's copy is followed (and followed with it): a plain read.
QCoro::Task<> ProjectController::getUsers()
{
    return readInto(this, m_users, m_reads.users, m_store.list(paths::users()));
}

} // namespace orbel
