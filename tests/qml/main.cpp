#include "app/app_context.h"
#include "app/qml_types.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

// Gives the screens under test what start-up gives them: the fonts and the C++ singletons.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { orbel::test::prepareQuickTestApplication(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        orbel::test::prepareQuickTestEngine(engine);
        orbel::provideQmlInstances(*engine, m_context);
    }

private:
    orbel::AppContext m_context;
};

QUICK_TEST_MAIN_WITH_SETUP(orbel_qml_tests, Setup)

#include "main.moc"
