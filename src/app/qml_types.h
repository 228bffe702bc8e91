#pragma once

class QQmlEngine;

namespace orbel {

struct AppContext;

// The C++ types register themselves (QML_ELEMENT, QML_SINGLETON) under "import Orbel.Core". This
// hands `context`, the program's services, to `engine` (EngineContext), where every singleton and
// controller lease takes what it needs. Call before loading QML into it; `context` outlives it.
void provideQmlInstances(QQmlEngine &engine, AppContext &context);

} // namespace orbel
