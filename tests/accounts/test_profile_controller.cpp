#include "controllers/accounts/profile_controller.h"
#include "controllers/projects/project_entries_model.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/fake_document_store.h"

#include <QSignalSpy>
#include <QTest>

using namespace orbel;
using orbel::test::await;
using orbel::test::FakeDocumentStore;

namespace {

const QString kUid = QStringLiteral("u1");

Fields fullProfile()
{
    return {{"name", "Ada"}, {"profilePhoto", ""}, {"email", "ada@example.com"}, {"uid", "u1"}, {"noOfProjects", 2}};
}

QStringList ids(const StoredEntriesModel &model)
{
    QStringList out;
    for (const auto &d : model.documents())
        out.append(d.id());
    return out;
}

void putEntry(FakeDocumentStore &store, const QString &projectId, const QString &title)
{
    store.put(paths::project(kUid, projectId), {{"projectId", projectId}, {"title", title}});
}

} // namespace

class TestProfileController : public QObject {
    Q_OBJECT
private slots:
    void profileFromTheUserDocument_data()
    {
        QTest::addColumn<Fields>("stored");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap ada{
            {"profilePhoto", ""}, {"name", "Ada"}, {"email", "ada@example.com"}, {"noOfProjects", qint64(2)}};
        QTest::newRow("all four fields") << fullProfile() << ada;
        Fields extra = fullProfile();
        extra.insert("role", "admin");
        extra.insert("created", Value::timestampMicros(5));
        QTest::newRow("extra fields ignored") << extra << ada;
        Fields nameNumber = fullProfile();
        nameNumber.insert("name", 7);
        QTest::newRow("name not a string") << nameNumber << QVariantMap{};
        Fields countString = fullProfile();
        countString.insert("noOfProjects", "2");
        QTest::newRow("count not an integer") << countString << QVariantMap{};
        Fields nullPhoto = fullProfile();
        nullPhoto.insert("profilePhoto", Value::null());
        QTest::newRow("photo null") << nullPhoto << QVariantMap{};
        Fields noEmail = fullProfile();
        noEmail.remove("email");
        QTest::newRow("email missing") << noEmail << QVariantMap{};
    }
    void profileFromTheUserDocument()
    {
        QFETCH(Fields, stored);
        QFETCH(QVariantMap, expected);
        FakeDocumentStore store;
        store.put(paths::user(kUid), stored);
        ProfileController profile(store);
        QSignalSpy changed(&profile, &ProfileController::userChanged);
        profile.updateUserId(kUid);
        QCOMPARE(profile.userId(), kUid);
        QTRY_VERIFY(!profile.isLoading());
        await(profile.getUserData()); // a second read of the same document, so one has surely ended
        QCOMPARE(profile.user(), expected);
        QCOMPARE(changed.size(), expected.isEmpty() ? 0 : 2);
    }

    void badOrMissingDocumentKeepsThePreviousProfile_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("document now malformed") << false;
        QTest::newRow("read fails") << true;
    }
    void badOrMissingDocumentKeepsThePreviousProfile()
    {
        QFETCH(bool, readFails);
        FakeDocumentStore store;
        store.put(paths::user(kUid), fullProfile());
        ProfileController profile(store);
        profile.updateUserId(kUid);
        await(profile.getUserData());
        const QVariantMap before = profile.user();
        QCOMPARE(before.value("name").toString(), QStringLiteral("Ada"));
        Fields bad = fullProfile();
        bad.insert("name", 1);
        store.put(paths::user(kUid), bad);
        if (readFails)
            store.failNext("get");
        await(profile.getUserData());
        QCOMPARE(profile.user(), before);
    }

    void projectEntriesInListingOrder()
    {
        FakeDocumentStore store;
        putEntry(store, "p1", "One");
        putEntry(store, "p2", "Two");
        store.put(paths::project("someoneElse", "p9"), {{"title", "Not mine"}});
        ProfileController profile(store);
        profile.updateUserId(kUid);
        QVERIFY(profile.isLoading());
        QCOMPARE(profile.projects()->count(), 0);
        // The home screen's entry models follow the list: one change for the whole read, so a
        // long listing costs them one refresh and not one per project.
        ProjectEntriesModel entries;
        entries.setSource(profile.projects());
        QSignalSpy inserted(profile.projects(), &QAbstractItemModel::rowsInserted);
        QSignalSpy entriesInserted(&entries, &QAbstractItemModel::rowsInserted);
        QSignalSpy entriesReset(&entries, &QAbstractItemModel::modelReset);
        QTRY_VERIFY(!profile.isLoading());
        QCOMPARE(ids(*profile.projects()), (QStringList{"p1", "p2"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(inserted.first().at(2).toInt(), 1);
        QCOMPARE(entriesInserted.size() + entriesReset.size(), 1);
        QCOMPARE(entries.count(), 2);
        QCOMPARE(profile.projects()->get(1).value("title").toString(), QStringLiteral("Two"));
        QCOMPARE(profile.projects()->get(1).value("path").toString(), paths::project(kUid, "p2"));
        QVERIFY(!profile.projectsFailed());
    }

    void noEntriesGivesAnEmptyListAndAClearedFlag()
    {
        FakeDocumentStore store;
        ProfileController profile(store);
        QSignalSpy loading(&profile, &ProfileController::isLoadingChanged);
        profile.updateUserId(kUid);
        QTRY_VERIFY(!profile.isLoading());
        QCOMPARE(loading.size(), 2);
        QCOMPARE(profile.projects()->count(), 0);
        QVERIFY(!profile.projectsFailed());
    }

    void failedListingClearsTheFlagAndOffersARetry()
    {
        FakeDocumentStore store;
        putEntry(store, "p1", "One");
        store.failNext("list");
        ProfileController profile(store);
        profile.updateUserId(kUid);
        QTRY_VERIFY(profile.projectsFailed());
        QVERIFY(!profile.isLoading());
        QCOMPARE(profile.projects()->count(), 0);
        profile.reloadProjects();
        QVERIFY(!profile.projectsFailed());
        QVERIFY(profile.isLoading());
        QTRY_VERIFY(!profile.isLoading());
        QCOMPARE(ids(*profile.projects()), QStringList{"p1"});
        QVERIFY(!profile.projectsFailed());
    }

    void overlappingListingsKeepTheLastAnswer_data()
    {
        QTest::addColumn<QList<int>>("releaseOrder");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("lastFails");
        // Listing 0 was asked while the store held p1 only; listing 1 after p2 was added.
        QTest::newRow("answers in call order") << QList<int>{0, 1} << QStringList{"p1", "p2"} << false;
        QTest::newRow("answers reversed") << QList<int>{1, 0} << QStringList{"p1"} << false;
        QTest::newRow("later listing fails") << QList<int>{0, 1} << QStringList{"p1"} << true;
    }
    void overlappingListingsKeepTheLastAnswer()
    {
        QFETCH(QList<int>, releaseOrder);
        QFETCH(QStringList, expected);
        QFETCH(bool, lastFails);
        FakeDocumentStore store;
        putEntry(store, "p1", "One");
        store.holdListings(true);
        ProfileController profile(store);
        profile.updateUserId(kUid); // listing 0
        putEntry(store, "p2", "Two");
        if (lastFails && releaseOrder.last() == 1)
            store.failNext("list");
        auto second = profile.getProjects(); // listing 1
        QCOMPARE(store.heldListings(), 2);
        store.releaseListing(releaseOrder.at(0));
        QVERIFY(profile.isLoading()); // one listing still out
        store.releaseListing(releaseOrder.at(1));
        await(std::move(second));
        QCOMPARE(ids(*profile.projects()), expected);
        QVERIFY(!profile.isLoading());
        QCOMPARE(profile.projectsFailed(), lastFails);
    }
};

QTEST_GUILESS_MAIN(TestProfileController)
#include "test_profile_controller.moc"
