#include "app/app_context.h"
#include "app/qml_types.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

// The timeline screen and the chart view on their own, with what start-up registers for QML.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { orbel::test::prepareQuickTestApplication(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        orbel::test::prepareQuickTestEngine(engine);
        orbel::registerQmlTypes(m_context);
    }

private:
    orbel::AppContext m_context;
};

QUICK_TEST_MAIN_WITH_SETUP(orbel_timeline_screen_tests, Setup)

#include "screens_main.moc"
