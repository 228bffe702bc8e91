#include "backend/auth/firebase_auth.h"
#include "backend/auth/local_auth.h"
#include "backend/store/workspace_database.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "support/auth_failure.h"
#include "support/await.h"
#include "support/fake_clock.h"
#include "support/fake_document_store.h"
#include "support/fake_keychain.h"
#include "support/session_log.h"
#include "support/temp_workspace.h"

#include <QTest>
#include <QUuid>

using namespace orbel;
using namespace std::chrono_literals;
using test::await;

namespace {

const QString kPassword = QStringLiteral("analytical-engine");
const QString kToHome = QStringLiteral("push RecentProjects");

// The account service of one run of the program, on a local workspace or the Authentication
// emulator. restart() drops it and opens what it stored again, as the next run would.
class Accounts {
public:
    explicit Accounts(bool cloud) : m_cloud(cloud) { open(); }

    static bool emulatorRuns() { return !qEnvironmentVariableIsEmpty("FIREBASE_AUTH_EMULATOR_HOST"); }

    AuthService &service() { return *m_auth; }
    void restart()
    {
        if (m_keychain)
            m_kept = m_keychain->entries;
        m_auth.reset();
        m_db.reset();
        open();
    }
    // Whether the service still knows the address (a sign-in from a fresh service).
    bool hasAccount(const QString &email)
    {
        std::unique_ptr<AuthService> probe = make();
        const QString code = test::failureCode(probe->signInWithEmail(email, kPassword));
        return code.isEmpty();
    }
    bool sessionKept() const { return m_cloud ? !m_keychain->entries.isEmpty() : keptLocally(); }

private:
    void open()
    {
        if (!m_cloud)
            m_db = WorkspaceDatabase::open(m_workspace.path());
        m_auth = make(&m_keychain);
    }
    std::unique_ptr<AuthService> make(test::FakeKeychain **keychainOut = nullptr)
    {
        if (!m_cloud)
            return std::make_unique<LocalAuth>(m_db ? *m_db : *WorkspaceDatabase::open(m_workspace.path()));
        CloudConfig config;
        config.apiKey = QStringLiteral("emulator-api-key");
        config.projectId = QStringLiteral("demo-orbel");
        auto keychain = std::make_unique<test::FakeKeychain>();
        if (keychainOut) {
            keychain->entries = m_kept;
            *keychainOut = keychain.get();
        }
        return std::make_unique<FirebaseAuth>(config, std::move(keychain));
    }
    bool keptLocally() const
    {
        SqlStatement kept(*m_db, "SELECT COUNT(*) FROM settings WHERE key = 'signedInUid'");
        return kept.step() && kept.int64(0) > 0;
    }

    bool m_cloud;
    test::TempWorkspace m_workspace;
    std::shared_ptr<WorkspaceDatabase> m_db;
    QHash<QString, QString> m_kept;
    test::FakeKeychain *m_keychain = nullptr; // owned by the cloud service
    std::unique_ptr<AuthService> m_auth;
};

// The session controller of one run, with the navigations it asks for written down.
struct Run {
    Run(AuthService &auth, DocumentStore &store)
        : controller(std::make_unique<AuthController>(auth, store, navigator, snackBars))
    {
        controller->setRedirectTimer(clock.timer());
        test::recordNavigations(navigator, navigations);
    }
    // Starts the session and lets the first reported state reach the screens.
    void start()
    {
        controller->onReady();
        QTRY_COMPARE_WITH_TIMEOUT(clock.pendingTimers(), 1, 10000);
        clock.advance(AuthController::kStartDelay);
    }
    QStringList titles(SnackBars::Kind kind) const { return test::snackTitles(snackBars, kind); }

    test::FakeClock clock;
    Navigator navigator;
    SnackBars snackBars;
    std::unique_ptr<AuthController> controller;
    QStringList navigations;
};

QString uniqueEmail(const char *what)
{
    return QStringLiteral("%1-%2@example.com")
        .arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

void backends()
{
    QTest::addColumn<bool>("cloud");
    QTest::newRow("local workspace") << false;
    QTest::newRow("authentication emulator") << true;
}

} // namespace

// A sign-up makes an account and then its user document. Whatever happens between the two, the
// user ends with no account or with an account that has its document.
class TestAccountCompletion : public QObject {
    Q_OBJECT
private slots:
    void failedDocumentWriteRemovesTheAccount_data() { backends(); }
    void failedDocumentWriteRemovesTheAccount()
    {
        QFETCH(bool, cloud);
        if (cloud && !Accounts::emulatorRuns())
            QSKIP("FIREBASE_AUTH_EMULATOR_HOST is not set");
        Accounts accounts(cloud);
        test::FakeDocumentStore store;
        Run run(accounts.service(), store);
        run.start();
        run.navigations.clear();
        const QString email = uniqueEmail("undone");

        store.failNext(QStringLiteral("set"));
        await(run.controller->runRegisterUser(email, QStringLiteral("Ada"), kPassword));
        run.clock.advance(5000ms);
        QCOMPARE(run.titles(SnackBars::Error), QStringList{QStringLiteral("Account Creation Failed")});
        QVERIFY(run.navigations.isEmpty());
        QVERIFY(!run.controller->signedIn());
        QVERIFY(!accounts.service().currentUser());
        QVERIFY(!accounts.hasAccount(email));
        QVERIFY(!accounts.sessionKept());

        // The address is free: the next sign-up works and goes home with its document.
        await(run.controller->runRegisterUser(email, QStringLiteral("Ada"), kPassword));
        QCOMPARE(run.titles(SnackBars::Success), QStringList{QStringLiteral("Successfully logged in")});
        const QString uid = run.controller->userId();
        QVERIFY(!uid.isEmpty());
        QCOMPARE(store.fieldsAt(paths::user(uid))->value(QStringLiteral("name")),
                 std::optional<Value>(QStringLiteral("Ada")));
        run.clock.advance(0ms);
        QCOMPARE(run.navigations, QStringList{kToHome});
    }

    // The program stops (its objects are gone, nothing more runs) while the user document is
    // being written; the next run starts from the kept session and completes the account.
    void signUpStoppedBeforeTheDocumentIsCompletedAtTheNextStart_data() { backends(); }
    void signUpStoppedBeforeTheDocumentIsCompletedAtTheNextStart()
    {
        QFETCH(bool, cloud);
        if (cloud && !Accounts::emulatorRuns())
            QSKIP("FIREBASE_AUTH_EMULATOR_HOST is not set");
        Accounts accounts(cloud);
        test::FakeDocumentStore store;
        const QString email = uniqueEmail("stopped");
        {
            Run first(accounts.service(), store);
            first.start();
            store.holdWrites(true);
            first.controller->registerUser(email, QStringLiteral("Ada"), kPassword);
            QTRY_COMPARE_WITH_TIMEOUT(store.heldWrites(), 1, 10000);
            store.holdWrites(false);
            QVERIFY(first.navigations.size() == 1); // the sign-in screen only
        }
        accounts.restart();
        QVERIFY(await(store.list(QStringLiteral("users"))).isEmpty()); // no user document yet

        Run next(accounts.service(), store);
        next.start(); // signed in from the kept session
        QCOMPARE(next.navigations, QStringList{kToHome});
        QVERIFY(next.controller->signedIn());
        const QString uid = next.controller->userId();
        QCOMPARE(accounts.service().currentUser()->email, email);
        // What the account knows: its address, its id; the typed name went with the stopped run.
        QCOMPARE(*store.fieldsAt(paths::user(uid)), (Fields{{"name", email.section(QLatin1Char('@'), 0, 0)},
                                                            {"profilePhoto", ""},
                                                            {"email", email},
                                                            {"uid", uid},
                                                            {"noOfProjects", 0}}));

        // The write of the stopped run landing late (it was already handed to the store) changes
        // nothing of the session.
        store.releaseAll();
        QTRY_COMPARE(store.fieldsAt(paths::user(uid))->value(QStringLiteral("name")),
                     std::optional<Value>(QStringLiteral("Ada")));
        QCOMPARE(next.navigations, QStringList{kToHome});
        QVERIFY(next.controller->signedIn());
    }

    // Whether an address has an account does not show in the answer to a reset request.
    void passwordResetAnswersAlike()
    {
        if (!Accounts::emulatorRuns())
            QSKIP("FIREBASE_AUTH_EMULATOR_HOST is not set");
        Accounts accounts(true);
        test::FakeDocumentStore store;
        Run run(accounts.service(), store);
        const QString known = uniqueEmail("known");
        await(accounts.service().createUser(known, kPassword));
        await(accounts.service().signOut());
        const QString unknown = uniqueEmail("unknown");

        await(run.controller->runResetPassword(known));
        await(run.controller->runResetPassword(unknown));
        const QStringList answers = run.titles(SnackBars::Success);
        QCOMPARE(answers.size(), 2);
        QCOMPARE(QString(answers[0]).replace(known, QStringLiteral("@")),
                 QString(answers[1]).replace(unknown, QStringLiteral("@")));
        QVERIFY(run.titles(SnackBars::Error).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAccountCompletion)
#include "test_account_completion.moc"
