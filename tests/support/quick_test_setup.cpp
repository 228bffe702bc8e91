#include "support/quick_test_setup.h"

#include "ui/fonts.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace orbel::test {

void prepareQuickTestApplication()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    orbel::loadEmbeddedFonts();
}

void prepareQuickTestEngine(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
}

} // namespace orbel::test
