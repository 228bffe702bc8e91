#include "support/quick_test_setup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

// The screens under test get what start-up gives them: the fonts and the C++ singletons.
QUICK_TEST_MAIN_WITH_SETUP(orbel_qml_tests, orbel::test::QuickTestSetup)
