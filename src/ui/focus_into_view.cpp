#include "ui/focus_into_view.h"

#include <algorithm>

namespace orbel {

double scrollToShow(double viewStart, double viewSize, double start, double size, double minStart, double maxStart,
                    double margin)
{
    maxStart = std::max(minStart, maxStart);
    double target = viewStart;
    if (size + 2 * margin >= viewSize || start - margin < viewStart)
        target = start - margin;
    else if (start + size + margin > viewStart + viewSize)
        target = start + size + margin - viewSize;
    return std::clamp(target, minStart, maxStart);
}

void FocusIntoView::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    if (m_itemWindow)
        disconnect(m_itemWindow);
    m_item = item;
    if (item)
        m_itemWindow = connect(item, &QQuickItem::windowChanged, this, &FocusIntoView::watchWindow);
    watchWindow();
    Q_EMIT itemChanged();
}

void FocusIntoView::watchWindow()
{
    if (m_focusChanged)
        disconnect(m_focusChanged);
    m_window = m_item ? m_item->window() : nullptr;
    if (m_window)
        m_focusChanged = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, [this] {
            if (m_window && m_window->activeFocusItem() && m_window->activeFocusItem()->activeFocusOnTab())
                bringIntoView(m_window->activeFocusItem());
        });
}

void FocusIntoView::bringIntoView(QQuickItem *control)
{
    if (!control)
        return;
    for (QQuickItem *area = control->parentItem(); area; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable"))
            continue;
        auto *content = area->property("contentItem").value<QQuickItem *>();
        if (!content || !content->isAncestorOf(control))
            continue;
        // The control as the area's content holds it, after the inner areas have scrolled.
        const QRectF rect = control->mapRectToItem(content, QRectF(0, 0, control->width(), control->height()));
        const struct {
            const char *position;
            const char *origin;
            const char *contentSize;
            double viewSize;
            double start;
            double size;
        } axes[] = {{"contentY", "originY", "contentHeight", area->height(), rect.y(), rect.height()},
                    {"contentX", "originX", "contentWidth", area->width(), rect.x(), rect.width()}};
        for (const auto &axis : axes) {
            const double origin = area->property(axis.origin).toDouble();
            const double contentSize = area->property(axis.contentSize).toDouble();
            const double now = area->property(axis.position).toDouble();
            // The content item's coordinates start at the origin.
            const double shown = scrollToShow(now, axis.viewSize, axis.start, axis.size, origin,
                                              origin + contentSize - axis.viewSize, kMargin);
            if (shown != now)
                area->setProperty(axis.position, shown);
        }
    }
}

} // namespace orbel
