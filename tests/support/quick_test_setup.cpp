#include "support/quick_test_setup.h"

#include "app/qml_types.h"
#include "app/session.h"
#include "controllers/accounts/auth_controller.h"
#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"
#include "ui/controls_style.h"
#include "ui/fonts.h"

#include <QQmlEngine>

namespace orbel::test {

void prepareQuickTestApplication()
{
    useControlsStyle();
    orbel::loadEmbeddedFonts();
}

void prepareQuickTestEngine(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
}

void QuickTestSetup::applicationAvailable()
{
    prepareQuickTestApplication();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    prepareQuickTestEngine(engine);
    prepare(engine);
    if (m_inMemory)
        registerSessionController(m_context)->onReady();
    handToEngine(*engine, m_context);
}

FakeAuthService &QuickTestSetup::useInMemoryServices()
{
    auto auth = std::make_unique<FakeAuthService>(false);
    FakeAuthService &out = *auth;
    m_context.auth = std::move(auth);
    m_context.store = std::make_unique<FakeDocumentStore>();
    m_inMemory = true;
    return out;
}

} // namespace orbel::test
