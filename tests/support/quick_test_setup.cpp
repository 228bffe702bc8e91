#include "support/quick_test_setup.h"

#include "ui/controls_style.h"
#include "ui/fonts.h"

#include <QQmlEngine>
#include <QQuickStyle>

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

} // namespace orbel::test
