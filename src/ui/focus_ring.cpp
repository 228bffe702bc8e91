#include "ui/focus_ring.h"

#include <QCoreApplication>
#include <QEvent>

namespace orbel {

// The keys and presses are read before any item, or any other filter, can take them: a dialog's
// focus trap takes the Tab presses it handles.
FocusRingTracker::FocusRingTracker(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

FocusRingTracker::~FocusRingTracker()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void FocusRingTracker::setLayer(QQuickItem *layer)
{
    if (m_layer == layer)
        return;
    if (m_layerWindow)
        disconnect(m_layerWindow);
    m_layer = layer;
    if (layer)
        m_layerWindow = connect(layer, &QQuickItem::windowChanged, this, &FocusRingTracker::watchWindow);
    watchWindow();
    Q_EMIT layerChanged();
}

bool FocusRingTracker::takesRing(const QQuickItem *item)
{
    return item && item->activeFocusOnTab();
}

bool FocusRingTracker::isTextEntry(const QQuickItem *item)
{
    if (!item || !(item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")))
        return false;
    return !item->property("readOnly").toBool();
}

void FocusRingTracker::watchWindow()
{
    if (m_window)
        disconnect(m_focusChanged);
    m_window = m_layer ? m_layer->window() : nullptr;
    if (m_window) {
        m_focusChanged = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &FocusRingTracker::follow);
    }
    follow();
}

bool FocusRingTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::KeyPress:
            setKeyboard(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            setKeyboard(false);
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusRingTracker::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    update();
    Q_EMIT changed();
}

// Listens to every change that moves, resizes, hides or cuts the target: its own and those of
// the items around it up to the window's root.
void FocusRingTracker::follow()
{
    for (const QMetaObject::Connection &c : std::as_const(m_watched))
        disconnect(c);
    m_watched.clear();
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    m_target = takesRing(focused) ? focused : nullptr;
    for (QQuickItem *item = m_target; item; item = item->parentItem()) {
        using Signal = void (QQuickItem::*)();
        for (Signal signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                              &QQuickItem::heightChanged, &QQuickItem::scaleChanged, &QQuickItem::rotationChanged,
                              &QQuickItem::visibleChanged, &QQuickItem::opacityChanged})
            m_watched.append(connect(item, signal, this, &FocusRingTracker::update));
        m_watched.append(connect(item, &QQuickItem::clipChanged, this, &FocusRingTracker::update));
        // A new parent means new items around it.
        m_watched.append(
            connect(item, &QQuickItem::parentChanged, this, &FocusRingTracker::follow, Qt::QueuedConnection));
    }
    if (m_target)
        m_watched.append(connect(m_target, &QObject::destroyed, this, &FocusRingTracker::follow));
    update();
}

void FocusRingTracker::update()
{
    bool shown = false;
    QRectF rect;
    if (m_target && m_layer && m_target->isVisible() && (m_keyboard || isTextEntry(m_target))) {
        rect = m_target->mapRectToItem(m_layer, QRectF(0, 0, m_target->width(), m_target->height()));
        double opacity = 1;
        for (QQuickItem *item = m_target; item; item = item->parentItem()) {
            opacity *= item->opacity();
            if (item != m_target && item->clip())
                rect &= item->mapRectToItem(m_layer, QRectF(0, 0, item->width(), item->height()));
        }
        shown = opacity > 0.01 && !rect.isEmpty();
    }
    if (!shown)
        rect = {};
    if (shown == m_shown && rect == m_rect)
        return;
    m_shown = shown;
    m_rect = rect;
    Q_EMIT changed();
}

} // namespace orbel
