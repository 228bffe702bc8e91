#include "controllers/accounts/profile_controller.h"

#include "backend/store/document_store.h"
#include "controllers/lifetime_guard.h"
#include "controllers/live_entries.h"
#include "model/paths.h"

namespace orbel {

ProfileController::ProfileController(DocumentStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_projects(this)
{
}

void ProfileController::updateUserId(const QString &userId)
{
    if (m_userId != userId) {
        m_userId = userId;
        m_watches = {};
        Q_EMIT userIdChanged();
    }
    getUserData();
    getProjects();
}

void ProfileController::reloadProjects()
{
    getProjects();
}

void ProfileController::setProjectsFailed(bool failed)
{
    if (m_projectsFailed == failed)
        return;
    m_projectsFailed = failed;
    Q_EMIT projectsFailedChanged();
}

QCoro::Task<> ProfileController::getUserData()
{
    const LifetimeGuard alive(this);
    Document document;
    try {
        document = co_await m_store.get(paths::user(m_userId));
    } catch (const StoreError &) {
        co_return; // the profile keeps what it had
    }
    if (!alive)
        co_return;
    showProfile(document);
}

void ProfileController::showProfile(const Document &document)
{
    const auto name = document.value(QStringLiteral("name"));
    const auto photo = document.value(QStringLiteral("profilePhoto"));
    const auto email = document.value(QStringLiteral("email"));
    const auto projects = document.value(QStringLiteral("noOfProjects"));
    if (!name || !name->isString() || !photo || !photo->isString() || !email || !email->isString() || !projects
        || !projects->isInteger())
        return;
    const QVariantMap profile{{QStringLiteral("profilePhoto"), photo->toString()},
                              {QStringLiteral("name"), name->toString()},
                              {QStringLiteral("email"), email->toString()},
                              {QStringLiteral("noOfProjects"), projects->toInteger()}};
    m_profile = profile;
    Q_EMIT userChanged();
}

QCoro::Task<> ProfileController::getProjects()
{
    const LifetimeGuard alive(this);
    ++m_pendingListings;
    if (m_pendingListings == 1)
        Q_EMIT isLoadingChanged();
    setProjectsFailed(false);
    m_projects.clear();

    bool failed = false;
    QList<Document> entries;
    try {
        entries = co_await m_store.list(paths::projects(m_userId));
    } catch (const StoreError &) {
        failed = true;
    }
    if (!alive)
        co_return;
    if (!failed) {
        // The answer that arrives last is the one the list holds, never a mix of two; handed over
        // whole, so the screens' entry models change once per read rather than once per project.
        m_projects.replace(entries);
    }
    // Like the list, the flag follows the answer that arrived last.
    setProjectsFailed(failed);
    if (!failed)
        follow();

    --m_pendingListings;
    if (m_pendingListings == 0)
        Q_EMIT isLoadingChanged();
}

// From the first listing on, projects shared with the user, removed or renamed elsewhere and the
// profile's own changes show while the screen is open. A watch the store stopped for good is
// taken again at the next listing that succeeds.
//
// The entries' watch failing leaves a list that no longer follows the store: it is reported as a
// failed listing is, and the home screen's retry lists and follows them again. The profile's
// failing keeps the profile on show as a failed read of it does.
void ProfileController::follow()
{
    if (!m_watches.projects) {
        m_watches.projects = m_store.watch(paths::projects(m_userId));
        if (DocumentWatch *watch = m_watches.projects.get()) {
            connect(watch, &DocumentWatch::changed, this, [this](const QList<DocumentChange> &changes, bool initial) {
                applyChanges({LiveList{&m_projects, {}, live_rows::byId, {}}}, changes, initial);
            });
            connect(watch, &DocumentWatch::failed, this, [this] {
                m_watches.projects.reset();
                setProjectsFailed(true);
            });
        }
    }
    if (!m_watches.profile) {
        m_watches.profile = m_store.watch(paths::user(m_userId));
        if (DocumentWatch *watch = m_watches.profile.get()) {
            connect(watch, &DocumentWatch::changed, this, [this](const QList<DocumentChange> &changes) {
                for (const DocumentChange &change : changes)
                    if (change.kind != DocumentChange::Kind::Removed)
                        showProfile(change.document);
            });
            connect(watch, &DocumentWatch::failed, this, [this] { m_watches.profile.reset(); });
        }
    }
}

} // namespace orbel
