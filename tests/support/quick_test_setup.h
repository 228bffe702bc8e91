#pragma once

class QQmlEngine;

namespace orbel::test {

// What start-up gives the screens, for Qt Quick Test set-up classes: the style and the fonts
// once the application exists, and the module's import path on each engine.
void prepareQuickTestApplication();
void prepareQuickTestEngine(QQmlEngine *engine);

} // namespace orbel::test
