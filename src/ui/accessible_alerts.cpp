#include "ui/accessible_alerts.h"

#include <QAccessible>

namespace orbel {

namespace {
AccessibleAlerts::Sink g_sink = &QAccessible::updateAccessibility;
}

void AccessibleAlerts::setSink(Sink sink)
{
    g_sink = sink ? sink : &QAccessible::updateAccessibility;
}

void AccessibleAlerts::announce(QObject *item) const
{
    if (!item)
        return;
    // The name first, so the alert is read with the new text.
    QAccessibleEvent nameChanged(item, QAccessible::NameChanged);
    g_sink(&nameChanged);
    QAccessibleEvent alert(item, QAccessible::Alert);
    g_sink(&alert);
}

void AccessibleAlerts::announceDialog(QObject *dialog) const
{
    if (!dialog)
        return;
    QAccessibleEvent start(dialog, QAccessible::DialogStart);
    g_sink(&start);
}

} // namespace orbel
