#include "hit_areas.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace orbel::test {

namespace {

// Overlaps thinner than this are the shared edge of neighbours, rounded.
constexpr double kTolerance = 0.25;

bool pressableRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::Link || role == QAccessible::ComboBox;
}

// Whether the item takes presses or typing as a control (a backdrop that only swallows presses
// meant for what lies beneath is no control).
bool isControl(QQuickItem *item)
{
    if (item->inherits("orbel::ButtonBase") || item->inherits("QQuickAbstractButton")
        || item->inherits("QQuickComboBox") || item->inherits("QQuickSlider"))
        return true;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    if (item->inherits("QQuickMouseArea")) {
        if (item->property("acceptedButtons").toInt() == 0 || !item->parentItem())
            return false;
        QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(item->parentItem());
        return owner && pressableRole(owner->role());
    }
    return false;
}

QString describe(QQuickItem *item)
{
    // A mouse area is known by the control it makes pressable.
    QQuickItem *named = item->inherits("QQuickMouseArea") ? item->parentItem() : item;
    QString name = named->objectName();
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(named)) {
        const QString spoken = iface->text(QAccessible::Name);
        if (!spoken.isEmpty())
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('"') + spoken + QLatin1Char('"');
    }
    if (name.isEmpty())
        name = QString::fromLatin1(named->metaObject()->className());
    return name;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(qRound(r.x()))
        .arg(qRound(r.y()))
        .arg(qRound(r.width()))
        .arg(qRound(r.height()));
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void walk(QQuickItem *item, QRectF clip, bool scrollable, QList<HitArea> &out)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.0)
        return;
    const QRectF full = sceneRect(item);
    if (isControl(item) && full.width() > 0 && full.height() > 0)
        out.append({item, describe(item), full, full.intersected(clip), scrollable});
    // A scroll area can bring its content into view only while its own viewport is on screen.
    if (item->inherits("QQuickFlickable") && item->property("interactive").toBool()
        && clip.contains(full.adjusted(kTolerance, kTolerance, -kTolerance, -kTolerance)))
        scrollable = true;
    if (item->clip())
        clip = clip.intersected(full);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        walk(child, clip, scrollable, out);
}

bool holds(const HitArea &outer, const HitArea &inner)
{
    return outer.item->isAncestorOf(inner.item);
}

} // namespace

QList<HitArea> hitAreas(QQuickItem *root)
{
    QList<HitArea> out;
    if (!root || !root->window())
        return out;
    const QQuickItem *content = root->window()->contentItem();
    QRectF clip(0, 0, content->width(), content->height());
    // What lies above `root` may clip it too.
    bool scrollable = false;
    for (QQuickItem *p = root->parentItem(); p; p = p->parentItem()) {
        if (p->clip())
            clip = clip.intersected(sceneRect(p));
    }
    walk(root, clip, scrollable, out);
    return out;
}

QStringList overlappingHitAreas(const QList<HitArea> &areas)
{
    QStringList out;
    for (qsizetype i = 0; i < areas.size(); ++i) {
        for (qsizetype j = i + 1; j < areas.size(); ++j) {
            const HitArea &a = areas[i];
            const HitArea &b = areas[j];
            if (holds(a, b) || holds(b, a))
                continue;
            // A control and the mouse area that makes it pressable are one.
            if (a.item->parentItem() == b.item || b.item->parentItem() == a.item)
                continue;
            const QRectF common = a.visible.intersected(b.visible);
            if (common.width() > kTolerance && common.height() > kTolerance)
                out.append(QStringLiteral("%1 at %2 overlaps %3 at %4")
                               .arg(a.name, rectText(a.visible), b.name, rectText(b.visible)));
        }
    }
    return out;
}

QStringList unreachableHitAreas(const QList<HitArea> &areas)
{
    QStringList out;
    for (const HitArea &a : areas) {
        const bool whole =
            a.visible.width() >= a.full.width() - kTolerance && a.visible.height() >= a.full.height() - kTolerance;
        if (!whole && !a.scrollable)
            out.append(QStringLiteral("%1 at %2 shows only %3").arg(a.name, rectText(a.full), rectText(a.visible)));
    }
    return out;
}

QStringList hitAreasOutside(const QList<HitArea> &areas, QQuickItem *container)
{
    QStringList out;
    if (!container)
        return out;
    const QRectF box = sceneRect(container).adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    for (const HitArea &a : areas) {
        // What a scroll area holds is cut off (to nothing, when scrolled away) at the box.
        if (!a.visible.isEmpty() && !box.contains(a.visible))
            out.append(QStringLiteral("%1 at %2 sticks out of %3").arg(a.name, rectText(a.visible), rectText(box)));
    }
    return out;
}

} // namespace orbel::test
