#include "support/fake_auth_service.h"
#include "support/quick_test_setup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

namespace {

// The screens under test get what start-up gives them, on in-memory services: one local account
// "ada@example.com" with the password "secret1", no cloud.
class Setup : public orbel::test::QuickTestSetup {
protected:
    void prepare(QQmlEngine *) override
    {
        useInMemoryServices().addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"),
                                         QStringLiteral("Ada"));
    }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(orbel_account_screen_tests, Setup)
