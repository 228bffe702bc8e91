#pragma once

#include "backend/store/document_watch.h"
#include "controllers/stored_entries_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orbel {

class DocumentStore;

// What the screens show about the signed-in user: the profile from the user's document and the
// user's project entries. Reads report nothing to the user; a failed listing, or a failed watch
// of the entries, raises projectsFailed so the home screen can offer to try again.
class ProfileController : public QObject {
    Q_OBJECT
    // A page holds it through a ProfileControllerLease; a dialog is handed it by its opener.
    QML_ELEMENT
    QML_UNCREATABLE("A page holds the ProfileController through a ProfileControllerLease")
    Q_PROPERTY(QVariantMap user READ user NOTIFY userChanged)
    Q_PROPERTY(orbel::StoredEntriesModel *projects READ projects CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool projectsFailed READ projectsFailed NOTIFY projectsFailedChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
public:
    explicit ProfileController(DocumentStore &store, QObject *parent = nullptr);

    // The profile: "profilePhoto", "name", "email", "noOfProjects"; empty until a read succeeds.
    QVariantMap user() const { return m_profile; }
    StoredEntriesModel *projects() { return &m_projects; }
    bool isLoading() const { return m_pendingListings > 0; }
    bool projectsFailed() const { return m_projectsFailed; }
    QString userId() const { return m_userId; }

    // Sets the user and starts both reads side by side without waiting for them.
    Q_INVOKABLE void updateUserId(const QString &userId);
    // Lists the project entries again (the home screen's retry).
    Q_INVOKABLE void reloadProjects();

    QCoro::Task<> getUserData();
    QCoro::Task<> getProjects();

Q_SIGNALS:
    void userChanged();
    void isLoadingChanged();
    void projectsFailedChanged();
    void userIdChanged();

private:
    void setProjectsFailed(bool failed);
    void showProfile(const Document &document);
    void follow();

    DocumentStore &m_store;
    QString m_userId;
    QVariantMap m_profile;
    StoredEntriesModel m_projects;
    int m_pendingListings = 0;
    bool m_projectsFailed = false;
    struct Watches {
        std::unique_ptr<DocumentWatch> projects, profile;
    } m_watches;
};

} // namespace orbel
