#include "backend/auth/local_auth.h"
#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/fake_clock.h"
#include "support/temp_workspace.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace orbel;
using test::await;

namespace {

const QString kEmail = QStringLiteral("ada@example.com");

QProcess *startSignUp(const QString &workspace, const QStringList &extra = {})
{
    auto *process = new QProcess;
    process->start(QStringLiteral(SIGN_UP_PROCESS), QStringList{workspace, kEmail} + extra);
    return process;
}

// What the next start of the program finds on the workspace, once its first redirect has run.
struct NextStart {
    bool account = false;  // the address has an account
    bool document = false; // that account has its user document
    bool signedIn = false;
    QString name;
};

NextStart startAgain(const QString &workspace)
{
    NextStart found;
    auto database = WorkspaceDatabase::open(workspace);
    LocalStore store(*database);
    LocalAuth auth(*database);
    Navigator navigator;
    SnackBars snackBars;
    test::FakeClock clock;
    AuthController controller(auth, store, navigator, snackBars);
    controller.setRedirectTimer(clock.timer());
    controller.onReady();
    if (!QTest::qWaitFor([&] { return clock.pendingTimers() == 1; }, 10000))
        return found;
    clock.advance(AuthController::kStartDelay);
    found.signedIn = controller.signedIn();

    SqlStatement account(*database, "SELECT uid FROM accounts WHERE email = ?1");
    account.bind(1, kEmail);
    if (!account.step())
        return found;
    found.account = true;
    try {
        const Document user = await(store.get(paths::user(account.text(0))));
        found.document = true;
        found.name = user.string(QStringLiteral("name"));
    } catch (const StoreError &) {
    }
    return found;
}

} // namespace

// A sign-up killed (SIGKILL) at any point leaves either no account or an account with its user
// document by the time the next start shows a screen; with no account, signing up again works.
class TestSignUpKilled : public QObject {
    Q_OBJECT
private slots:
    void killedAtTheDocumentWrite()
    {
        test::TempWorkspace workspace;
        std::unique_ptr<QProcess> signUp(startSignUp(workspace.path(), {QStringLiteral("--die-at-document-write")}));
        QVERIFY(signUp->waitForFinished(30000));
        QCOMPARE(signUp->exitStatus(), QProcess::CrashExit);
        QVERIFY(!signUp->readAllStandardOutput().contains("done"));

        const NextStart next = startAgain(workspace.path());
        QVERIFY(next.account);
        QVERIFY(next.document);
        QVERIFY(next.signedIn);
        QCOMPARE(next.name, QStringLiteral("ada")); // the typed name died with the process
    }

    // Kills spread over the whole sign-up, from start-up to its end.
    void killedAtAnyPoint()
    {
        QElapsedTimer clock;
        qint64 whole = 0;
        {
            test::TempWorkspace workspace;
            clock.start();
            std::unique_ptr<QProcess> signUp(startSignUp(workspace.path()));
            QVERIFY(signUp->waitForFinished(30000));
            whole = clock.elapsed();
            QVERIFY(signUp->readAllStandardOutput().contains("done"));
            const NextStart next = startAgain(workspace.path());
            QVERIFY(next.account && next.document && next.signedIn);
            QCOMPARE(next.name, QStringLiteral("Ada"));
        }
        constexpr int kRounds = 12;
        int withAccount = 0;
        for (int round = 0; round < kRounds; ++round) {
            test::TempWorkspace workspace;
            std::unique_ptr<QProcess> signUp(startSignUp(workspace.path()));
            QVERIFY(signUp->waitForStarted(10000));
            QTest::qWait(int(whole * round / kRounds));
            signUp->kill();
            QTRY_COMPARE_WITH_TIMEOUT(signUp->state(), QProcess::NotRunning, 10000);

            const NextStart next = startAgain(workspace.path());
            const QByteArray where = "round " + QByteArray::number(round);
            QVERIFY2(next.account == next.document, where.constData());
            QVERIFY2(next.signedIn == next.account, where.constData());
            if (next.account) {
                ++withAccount;
                continue;
            }
            // Nothing of the account is left: the address is free.
            std::unique_ptr<QProcess> again(startSignUp(workspace.path()));
            QVERIFY(again->waitForFinished(30000));
            QVERIFY2(again->readAllStandardOutput().contains("done"), where.constData());
            QVERIFY2(startAgain(workspace.path()).document, where.constData());
        }
        qInfo() << withAccount << "of" << kRounds << "killed sign-ups had stored the account";
    }
};

QTEST_GUILESS_MAIN(TestSignUpKilled)
#include "test_sign_up_killed.moc"
