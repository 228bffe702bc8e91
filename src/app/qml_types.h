#pragma once

namespace orbel {

struct AppContext;

// Makes the C++ side reachable from QML under "import Orbel.Core". Call before loading QML.
void registerQmlTypes(AppContext &context);

} // namespace orbel
