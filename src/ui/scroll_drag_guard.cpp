#include "ui/scroll_drag_guard.h"

#include "ui/widget_rules.h"

#include <QPointerEvent>

namespace orbel {

void ScrollDragGuard::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    if (m_windowChanged)
        disconnect(m_windowChanged);
    m_target = target;
    watchWindow(target ? target->window() : nullptr);
    if (target)
        m_windowChanged = connect(target, &QQuickItem::windowChanged, this, &ScrollDragGuard::watchWindow);
    setBlocking(false);
    Q_EMIT targetChanged();
}

void ScrollDragGuard::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void ScrollDragGuard::setBlocking(bool blocking)
{
    if (m_blocking == blocking)
        return;
    m_blocking = blocking;
    Q_EMIT blockingChanged();
}

bool ScrollDragGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress: {
        const auto *pointer = static_cast<QPointerEvent *>(event);
        if (!pointer->pointingDevice() || dragsScrollArea(pointer->pointingDevice()->type())
            || pointer->pointCount() == 0)
            break;
        const QPointF at = m_target->mapFromScene(pointer->points().constFirst().scenePosition());
        if (m_target->isVisible() && m_target->contains(at))
            setBlocking(true);
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TabletRelease:
    case QEvent::TabletLeaveProximity: {
        const auto *pointer = static_cast<QPointerEvent *>(event);
        if (pointer->pointingDevice() && !dragsScrollArea(pointer->pointingDevice()->type())
            && static_cast<const QSinglePointEvent *>(pointer)->buttons() == Qt::NoButton)
            setBlocking(false);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace orbel
