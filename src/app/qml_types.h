#pragma once

class QQmlEngine;

namespace orbel {

struct AppContext;

// The C++ types register themselves (QML_ELEMENT, QML_SINGLETON) under "import Orbel.Core".
// What they cannot make on their own, the program's navigator, snack bars, controllers' access
// points and the services they use, this hands to `engine`. Call before loading QML into it.
void provideQmlInstances(QQmlEngine &engine, AppContext &context);

} // namespace orbel
