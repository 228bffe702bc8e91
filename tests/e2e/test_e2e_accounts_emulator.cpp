#include "account_journey.h"
#include "backend/auth/firebase_auth.h"
#include "backend/files/local_files.h"
#include "backend/store/local_store.h"
#include "support/app_workspaces.h"
#include "support/fake_keychain.h"
#include "support/temp_workspace.h"

#include <QTest>

using namespace orbel;

class TestE2eAccountsEmulator : public QObject {
    Q_OBJECT
private slots:
    void signUpSignOutSignInAgainstTheAuthEmulator()
    {
        if (!test::authEmulatorConfigured())
            QSKIP(test::kAuthEmulatorMissing);
        test::TempWorkspace workspace;
        QVERIFY(workspace.isValid());

        // Accounts in the emulator, documents on the local workspace.
        AppContext context;
        context.workspaceDir = workspace.path();
        context.store = LocalStore::open(workspace.path());
        context.auth =
            std::make_unique<FirebaseAuth>(test::emulatorCloudConfig(), std::make_unique<test::FakeKeychain>());
        context.files = std::make_unique<LocalFiles>(workspace.path());
        QVERIFY(context.auth->isCloud());

        test::AppDriver app(context);
        test::runAccountJourney(app, test::uniqueEmail(QStringLiteral("ada")), QStringLiteral("analytical-engine"));
    }
};

QTEST_MAIN(TestE2eAccountsEmulator)
#include "test_e2e_accounts_emulator.moc"
