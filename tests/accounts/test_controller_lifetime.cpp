// A controller released while its coroutines wait on the store or the account service: the
// coroutines resume after it is gone and must stop without touching it. Run under
// -DORBEL_SANITIZE=address, any read of the freed controller fails the test.
#include "controllers/accounts/auth_controller.h"
#include "controllers/accounts/profile_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"

#include <QTest>

#include <memory>

using namespace orbel;
using orbel::test::FakeAuthService;
using orbel::test::FakeDocumentStore;

namespace {

const QString kUid = QStringLiteral("u1");

void settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(1);
}

} // namespace

class TestControllerLifetime : public QObject {
    Q_OBJECT
private slots:
    void profileReleasedWhileItsReadsWait_data()
    {
        QTest::addColumn<bool>("listingFails");
        QTest::newRow("answers") << false;
        QTest::newRow("listing fails") << true;
    }
    void profileReleasedWhileItsReadsWait()
    {
        QFETCH(bool, listingFails);
        FakeDocumentStore store;
        store.put(paths::user(kUid), {{"name", "Ada"}, {"profilePhoto", ""}, {"email", "a@b.c"}, {"noOfProjects", 0}});
        store.put(paths::project(kUid, "p1"), {{"projectId", "p1"}, {"title", "One"}});
        store.holdListings(true);
        if (listingFails)
            store.failNext("list");
        auto profile = std::make_unique<ProfileController>(store);
        profile->updateUserId(kUid); // the profile read answers next turn, the listing is held
        QCOMPARE(store.heldListings(), 1);
        profile.reset();
        store.releaseAll();
        settle();
        QCOMPARE(store.heldListings(), 0);

        // The store is untouched and serves the next controller as before.
        store.holdListings(false);
        ProfileController next(store);
        next.updateUserId(kUid);
        QTRY_COMPARE(next.projects()->count(), 1);
        QTRY_COMPARE(next.user().value("name").toString(), QStringLiteral("Ada"));
    }

    void sessionReleasedWhileItsWritesWait_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("sign-up, write answers") << "register" << false;
        QTest::newRow("sign-up, write fails") << "register" << true;
        QTest::newRow("sign-in") << "login" << false;
        QTest::newRow("sign-out") << "signOut" << false;
    }
    void sessionReleasedWhileItsWritesWait()
    {
        QFETCH(QString, action);
        QFETCH(bool, writeFails);
        FakeAuthService auth;
        auth.addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"), QStringLiteral("Ada"));
        FakeDocumentStore store;
        store.holdWrites(true);
        if (writeFails)
            store.failNext("set");
        Navigator navigator;
        SnackBars snackBars;
        auto controller = std::make_unique<AuthController>(auth, store, navigator, snackBars);

        if (action == QLatin1String("register")) {
            controller->registerUser(QStringLiteral("new@example.com"), QStringLiteral("New"),
                                     QStringLiteral("secret2"));
            // The account is made; the user document's write is held, the controller waits on it.
            QTRY_COMPARE(store.heldWrites(), 1);
        } else if (action == QLatin1String("login")) {
            controller->login(QStringLiteral("ada@example.com"), QStringLiteral("secret1"));
        } else {
            controller->signOut();
        }
        controller.reset();
        store.releaseAll();
        settle();

        QCOMPARE(store.heldWrites(), 0);
        QVERIFY(snackBars.history().isEmpty()); // nobody is left to report to
        if (action == QLatin1String("register")) {
            const QString uid = auth.accounts().value(QStringLiteral("new@example.com")).uid;
            // Work handed to the store goes on without the controller.
            QCOMPARE(store.fieldsAt(paths::user(uid)).has_value(), !writeFails);
        }
    }
};

QTEST_GUILESS_MAIN(TestControllerLifetime)
#include "test_controller_lifetime.moc"
