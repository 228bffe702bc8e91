#include "ui/dialog_focus_trap.h"

#include <QKeyEvent>

namespace orbel {

DialogFocusTrap::~DialogFocusTrap()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void DialogFocusTrap::setScope(QQuickItem *scope)
{
    if (m_scope == scope)
        return;
    if (m_windowChanged)
        disconnect(m_windowChanged);
    m_scope = scope;
    if (scope)
        m_windowChanged = connect(scope, &QQuickItem::windowChanged, this, &DialogFocusTrap::watchWindow);
    watchWindow();
    Q_EMIT scopeChanged();
}

void DialogFocusTrap::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    watchWindow();
    Q_EMIT activeChanged();
}

void DialogFocusTrap::watchWindow()
{
    // Installed anew on every activation, so the newest open dialog is asked first.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = m_active && m_scope ? m_scope->window() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

QQuickItem *DialogFocusTrap::nextInScope(QQuickItem *scope, QQuickItem *from, bool forward)
{
    if (!scope || !scope->window())
        return nullptr;
    QQuickItem *start = from && scope->isAncestorOf(from) ? from : scope;
    // The window's chain visits every tab control once before it comes round again: a control
    // seen twice means the scope holds none but the start.
    QQuickItem *first = nullptr;
    for (QQuickItem *item = start->nextItemInFocusChain(forward); item && item != start && item != first;
         item = item->nextItemInFocusChain(forward)) {
        if (scope->isAncestorOf(item))
            return item;
        if (!first)
            first = item;
    }
    return start != scope && start->activeFocusOnTab() ? start : nullptr;
}

bool DialogFocusTrap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress || !m_active || !m_scope || !m_scope->isVisible())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool backward =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!backward && key->key() != Qt::Key_Tab)
        return false;
    if (QQuickItem *next = nextInScope(m_scope, m_window->activeFocusItem(), !backward))
        next->forceActiveFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Taken even when the dialog has no control: focus stays where it is.
    return true;
}

} // namespace orbel
