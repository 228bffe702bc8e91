#include "account_journey.h"
#include "app/backends.h"
#include "app/startup_error.h"
#include "support/temp_workspace.h"

#include <QFile>
#include <QTest>

using namespace orbel;

class TestE2eAccounts : public QObject {
    Q_OBJECT
private slots:
    void signUpSignOutSignInOnTheLocalWorkspace()
    {
        test::TempWorkspace workspace;
        QVERIFY(workspace.isValid());
        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        QVERIFY(!context.auth->isCloud());
        test::AppDriver app(context);
        test::runAccountJourney(app, QStringLiteral("ada@example.com"), QStringLiteral("analytical-engine"));
    }
};

QTEST_MAIN(TestE2eAccounts)
#include "test_e2e_accounts.moc"
