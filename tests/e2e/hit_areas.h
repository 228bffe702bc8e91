#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QQuickItem;

namespace orbel::test {

// A control a user can press, tick or type into, with the part of it that takes the mouse: its
// rectangle in the scene, cut by every clipping ancestor and by the window.
struct HitArea {
    QQuickItem *item = nullptr;
    QString name;
    QRectF full;             // the whole control, in scene coordinates
    QRectF visible;          // what of it lies inside the window and every clipping ancestor
    bool scrollable = false; // inside a scroll area whose viewport is wholly on screen
};

// Every shown, enabled control under `root` (buttons of every kind, mouse areas, text inputs).
// Controls hidden, disabled or faded out, and their children, are left out.
QList<HitArea> hitAreas(QQuickItem *root);

// Pairs of controls whose visible hit areas overlap, neither holding the other (a button inside
// a row that is itself pressable is the row's own part), as readable lines.
QStringList overlappingHitAreas(const QList<HitArea> &areas);

// Controls that cannot be reached: partly or wholly outside the window or a clipping ancestor,
// and not inside a scroll area that could bring them into view.
QStringList unreachableHitAreas(const QList<HitArea> &areas);

// Controls that stick out of `container` (a dialog's box): drawn over what lies around it.
QStringList hitAreasOutside(const QList<HitArea> &areas, QQuickItem *container);

} // namespace orbel::test
