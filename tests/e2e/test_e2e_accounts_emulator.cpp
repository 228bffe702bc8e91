#include "account_journey.h"
#include "app/backends.h"
#include "backend/auth/firebase_auth.h"
#include "backend/files/local_files.h"
#include "backend/store/local_store.h"
#include "support/fake_keychain.h"
#include "support/temp_workspace.h"

#include <QTest>
#include <QUuid>

using namespace orbel;

class TestE2eAccountsEmulator : public QObject {
    Q_OBJECT
private slots:
    void signUpSignOutSignInAgainstTheAuthEmulator()
    {
        if (qEnvironmentVariableIsEmpty("FIREBASE_AUTH_EMULATOR_HOST"))
            QSKIP("FIREBASE_AUTH_EMULATOR_HOST is not set: start the emulator with scripts/auth-emulator.sh start "
                  "and export FIREBASE_AUTH_EMULATOR_HOST=127.0.0.1:9099");
        test::TempWorkspace workspace;
        QVERIFY(workspace.isValid());
        CloudConfig config;
        config.apiKey = QStringLiteral("emulator-api-key");
        config.projectId = QStringLiteral("demo-orbel");

        // Accounts in the emulator, documents on the local workspace.
        AppContext context;
        context.workspaceDir = workspace.path();
        context.store = LocalStore::open(workspace.path());
        context.auth = std::make_unique<FirebaseAuth>(config, std::make_unique<test::FakeKeychain>());
        context.files = std::make_unique<LocalFiles>(workspace.path());
        QVERIFY(context.auth->isCloud());

        test::AppDriver app(context);
        const QString email =
            QStringLiteral("ada-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        test::runAccountJourney(app, email, QStringLiteral("analytical-engine"));
    }
};

QTEST_MAIN(TestE2eAccountsEmulator)
#include "test_e2e_accounts_emulator.moc"
