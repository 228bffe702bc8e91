#include "app/qml_types.h"

#include "app/account_access.h"
#include "app/app_context.h"
#include "app/dashboard_access.h"
#include "app/project_access.h"
#include "app/project_directory_types.h"
#include "app/timeline_types.h"
#include "ui/accessible_alerts.h"
#include "ui/first_frame.h"
#include "ui/fonts.h"
#include "ui/layout_rules.h"
#include "ui/scroll_drag_guard.h"
#include "ui/shell_rules.h"
#include "ui/svg_image_provider.h"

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
    qmlRegisterSingletonType<FontLoader>(uri, 1, 0, "Fonts",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new FontLoader; });
    qmlRegisterSingletonType<FirstFrame>(uri, 1, 0, "FirstFrame",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new FirstFrame; });
    qmlRegisterSingletonType<SvgImages>(
        uri, 1, 0, "SvgImages", [](QQmlEngine *engine, QJSEngine *) -> QObject * { return new SvgImages(engine); });
    qmlRegisterType<ScrollDragGuard>(uri, 1, 0, "ScrollDragGuard");
    qmlRegisterSingletonType<AccessibleAlerts>(
        uri, 1, 0, "AccessibleAlerts", [](QQmlEngine *, QJSEngine *) -> QObject * { return new AccessibleAlerts; });
    registerAccountTypes(context);
    registerDashboardTypes(context);
    registerProjectTypes(context);
    registerTimelineTypes();
    registerProjectDirectoryTypes();
}

} // namespace orbel
