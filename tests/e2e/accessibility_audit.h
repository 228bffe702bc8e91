#pragma once

#include <QString>
#include <QStringList>

class QQuickWindow;

namespace orbel::test {

// What assistive tools would miss on the window as it is drawn now, one line per fault:
// - a control (button, check box, radio button, input box, menu entry, link, slider, list or
//   combo box) that is shown but has no accessible name (a hidden-text field may carry its hint
//   as the description instead);
// - a visible text (one with a letter or a digit in it) that no node of the accessible tree
//   reads out: neither the text element itself, nor the nearest named node around it, nor a
//   control beside it that it labels (a hint over its input box).
// - a node, shown or hidden, of a screen the user does not see: a page below the top one of
//   the settled navigation stack, or the splash screen once it is hidden.
// Each line names the item by its objectName path, so the fault can be found in the QML.
QStringList accessibilityFaults(QQuickWindow *window);

// How many nodes the last audit walked and how many texts it checked, for the test's log.
struct AuditCounts {
    int nodes = 0;
    int controls = 0;
    int texts = 0;
};
AuditCounts lastAuditCounts();

} // namespace orbel::test
