#pragma once

class QQmlEngine;

namespace orbel {

struct AppContext;

// The one step between start-up and the screens. The C++ types register themselves (QML_ELEMENT,
// QML_SINGLETON) under "import Orbel.Core"; this hands `context`, the program's services, to
// `engine` (EngineContext), where every singleton and controller lease takes what it needs. Call
// before loading QML into the engine; `context` must outlive it.
void handToEngine(QQmlEngine &engine, AppContext &context);

} // namespace orbel
