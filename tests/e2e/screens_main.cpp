#include "app/app_context.h"
#include "app/qml_types.h"
#include "app/session.h"
#include "controllers/accounts/auth_controller.h"
#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

// The screens under test get what start-up gives them, on in-memory services: one local account
// "ada@example.com" with the password "secret1", no cloud.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { orbel::test::prepareQuickTestApplication(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        orbel::test::prepareQuickTestEngine(engine);
        auto auth = std::make_unique<orbel::test::FakeAuthService>(false);
        auth->addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"), QStringLiteral("Ada"));
        m_context.auth = std::move(auth);
        m_context.store = std::make_unique<orbel::test::FakeDocumentStore>();
        orbel::registerSessionController(m_context)->onReady();
        orbel::provideQmlInstances(*engine, m_context);
    }

private:
    orbel::AppContext m_context;
};

QUICK_TEST_MAIN_WITH_SETUP(orbel_account_screen_tests, Setup)

#include "screens_main.moc"
