// The home screen's lists follow the user's project entries while it is open: another window
// (a second store on the same workspace, as another process would be) shares, renames and
// removes projects.

#include "backend/store/firestore_codec.h"
#include "backend/store/local_store.h"
#include "controllers/accounts/profile_controller.h"
#include "firestore/firestore_rig.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/firestore_listen_service.h"
#include "support/temp_workspace.h"

#include <QSignalSpy>
#include <QTest>

using namespace orbel;
using orbel::test::await;

namespace {

// Generous, for busy machines: the tests check that changes show, bench/live_update how fast.
constexpr int kShowsWithin = 20000;
const QString kUid = QStringLiteral("u1");

Fields entry(const QString &id, const QString &title)
{
    return {{"projectId", id}, {"title", title}, {"subtitle", "s"}, {"lead", "Ada"}, {"copilot", "Bob"}};
}

QStringList titles(const StoredEntriesModel &model)
{
    QStringList out;
    for (const Document &d : model.documents())
        out.append(d.string(QStringLiteral("title")));
    return out;
}

} // namespace

class TestProfileLive : public QObject {
    Q_OBJECT

private slots:
    void entriesAndProfileFollowTheStore()
    {
        orbel::test::TempWorkspace workspace;
        auto mine = LocalStore::open(workspace.path());
        auto other = LocalStore::open(workspace.path());
        await(mine->set(
            paths::user(kUid),
            {{"name", "Ada"}, {"profilePhoto", ""}, {"email", "ada@example.com"}, {"uid", kUid}, {"noOfProjects", 1}}));
        await(mine->set(paths::project(kUid, "p2"), entry("p2", "Lens")));

        ProfileController profile(*mine);
        profile.updateUserId(kUid);
        QTRY_COMPARE(titles(*profile.projects()), QStringList{"Lens"});
        QTRY_COMPARE(profile.user().value("noOfProjects").toInt(), 1);
        QSignalSpy removed(profile.projects(), &QAbstractItemModel::rowsRemoved);

        // Shared with me elsewhere: it appears where a reload would put it, the others stay.
        await(other->set(paths::project(kUid, "p1"), entry("p1", "Frame")));
        await(other->set(paths::project(kUid, "p3"), entry("p3", "Case")));
        await(other->update(paths::user(kUid), {{"noOfProjects", 3}}));
        QTRY_COMPARE_WITH_TIMEOUT(titles(*profile.projects()), QStringList({"Frame", "Lens", "Case"}), kShowsWithin);
        QTRY_COMPARE_WITH_TIMEOUT(profile.user().value("noOfProjects").toInt(), 3, kShowsWithin);
        QCOMPARE(removed.count(), 0);

        // Renamed and removed elsewhere.
        await(other->update(paths::project(kUid, "p2"), {{"title", "Lens II"}, {"lead", "Cy"}}));
        await(other->remove(paths::project(kUid, "p1")));
        QTRY_COMPARE_WITH_TIMEOUT(titles(*profile.projects()), QStringList({"Lens II", "Case"}), kShowsWithin);
        QCOMPARE(profile.projects()->documents().at(0).string("lead"), QStringLiteral("Cy"));

        // A profile document another program left without a key keeps the one on show.
        await(other->set(paths::user(kUid), {{"name", "Ada"}}));
        QTest::qWait(3 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(profile.user().value("noOfProjects").toInt(), 3);
    }

    // Another user signed in on the same controller: the former user's entries no longer land.
    void anotherUserLeavesTheFormerBehind()
    {
        orbel::test::TempWorkspace workspace;
        auto mine = LocalStore::open(workspace.path());
        auto other = LocalStore::open(workspace.path());
        await(mine->set(paths::project(kUid, "p1"), entry("p1", "Frame")));
        ProfileController profile(*mine);
        profile.updateUserId(kUid);
        QTRY_COMPARE(profile.projects()->count(), 1);

        profile.updateUserId(QStringLiteral("u2"));
        QTRY_COMPARE(profile.projects()->count(), 0);
        await(other->set(paths::project(kUid, "p2"), entry("p2", "Lens")));
        QTest::qWait(3 * LocalWatchHub::PollIntervalMs);
        QCOMPARE(profile.projects()->count(), 0);
    }

    // On the cloud workspace the service refuses the entries' watch (the rules deny them): the
    // home screen says its projects could not be loaded, as after a failed listing; its retry,
    // once the rules allow it, lists them and follows them again. The profile goes on following.
    void aRefusedWatchIsAFailedListing()
    {
        orbel::test::FirestoreRig rig;
        const QString entries = paths::projects(kUid);
        rig.server.putDocument(paths::project(kUid, "p1"), firestore::encodeFields(entry("p1", "Frame")));
        rig.server.putDocument(
            paths::user(kUid),
            firestore::encodeFields(
                {{"name", "Ada"}, {"profilePhoto", ""}, {"email", "ada@example.com"}, {"noOfProjects", 1}}));
        rig.server.listen().denyCollection(entries);
        ProfileController profile(*rig.store);
        profile.updateUserId(kUid);
        QTRY_VERIFY(profile.projectsFailed());
        QVERIFY(!profile.isLoading());

        rig.server.listen().allowCollection(entries);
        profile.reloadProjects();
        QTRY_COMPARE(titles(*profile.projects()), QStringList{"Frame"});
        QVERIFY(!profile.projectsFailed());
        rig.server.putDocument(paths::project(kUid, "p2"), firestore::encodeFields(entry("p2", "Lens")));
        rig.server.putDocument(
            paths::user(kUid),
            firestore::encodeFields(
                {{"name", "Ada"}, {"profilePhoto", ""}, {"email", "ada@example.com"}, {"noOfProjects", 2}}));
        QTRY_COMPARE(titles(*profile.projects()), QStringList({"Frame", "Lens"}));
        QTRY_COMPARE(profile.user().value("noOfProjects").toInt(), 2);
        QVERIFY(!profile.projectsFailed());
    }
};

QTEST_GUILESS_MAIN(TestProfileLive)
#include "test_profile_live.moc"
