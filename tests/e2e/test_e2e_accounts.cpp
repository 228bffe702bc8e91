#include "account_journey.h"
#include "support/app_workspaces.h"

#include <QTest>

using namespace orbel;

class TestE2eAccounts : public QObject {
    Q_OBJECT
private slots:
    void signUpSignOutSignInOnTheLocalWorkspace()
    {
        test::LocalAppWorkspace workspace;
        QVERIFY(workspace.isValid());
        QVERIFY(!workspace.context.auth->isCloud());
        test::AppDriver app(workspace.context);
        test::runAccountJourney(app, QStringLiteral("ada@example.com"), QStringLiteral("analytical-engine"));
    }
};

QTEST_MAIN(TestE2eAccounts)
#include "test_e2e_accounts.moc"
