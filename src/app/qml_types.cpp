#include "app/qml_types.h"

#include "app/app_context.h"
#include "app/layout_rules.h"
#include "app/shell_rules.h"

#include <QQmlEngine>

namespace orbel {

void registerQmlTypes(AppContext &context)
{
    constexpr const char *uri = "Orbel.Core";
    qmlRegisterSingletonInstance(uri, 1, 0, "Navigator", &context.navigator);
    qmlRegisterSingletonInstance(uri, 1, 0, "SnackBars", &context.snackBars);
    qmlRegisterSingletonType<LayoutRules>(uri, 1, 0, "LayoutRules",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new LayoutRules; });
    qmlRegisterSingletonType<ShellRules>(uri, 1, 0, "ShellRules",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new ShellRules; });
}

} // namespace orbel
