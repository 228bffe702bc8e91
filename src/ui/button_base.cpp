#include "ui/button_base.h"

#include <QFocusEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orbel {

namespace {

bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

ButtonBase::ButtonBase(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(m_hoverEnabled);
    setActiveFocusOnTab(m_focusPolicy & Qt::TabFocus);
}

void ButtonBase::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void ButtonBase::setHoverEnabled(bool enabled)
{
    if (m_hoverEnabled == enabled)
        return;
    m_hoverEnabled = enabled;
    setAcceptHoverEvents(enabled);
    if (!enabled)
        setHovered(false);
    Q_EMIT hoverEnabledChanged();
}

void ButtonBase::setCheckable(bool checkable)
{
    if (m_checkable == checkable)
        return;
    m_checkable = checkable;
    Q_EMIT checkableChanged();
}

void ButtonBase::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Q_EMIT checkedChanged();
}

void ButtonBase::setFocusPolicy(Qt::FocusPolicy policy)
{
    if (m_focusPolicy == policy)
        return;
    m_focusPolicy = policy;
    setActiveFocusOnTab(policy & Qt::TabFocus);
    Q_EMIT focusPolicyChanged();
}

void ButtonBase::setPadding(qreal padding)
{
    if (qFuzzyCompare(m_padding, padding))
        return;
    m_padding = padding;
    layOut();
    Q_EMIT paddingChanged();
}

void ButtonBase::setBackground(QQuickItem *background)
{
    if (m_background == background)
        return;
    if (m_background && m_background->parentItem() == this)
        m_background->setParentItem(nullptr);
    m_background = background;
    adopt(background, true);
    Q_EMIT backgroundChanged();
}

void ButtonBase::setContentItem(QQuickItem *contentItem)
{
    if (m_contentItem == contentItem)
        return;
    if (m_contentItem && m_contentItem->parentItem() == this)
        m_contentItem->setParentItem(nullptr);
    m_contentItem = contentItem;
    adopt(contentItem, false);
    Q_EMIT contentItemChanged();
}

// Until the button is complete its children are still being made, and the background and the
// content wait, so that they come after them.
void ButtonBase::adopt(QQuickItem *item, bool isBackground)
{
    if (!item || !m_complete)
        return;
    item->setParentItem(this);
    if (isBackground && qFuzzyIsNull(item->z()))
        item->setZ(-1);
    layOut();
}

void ButtonBase::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    adopt(m_background, true);
    adopt(m_contentItem, false);
}

void ButtonBase::layOut()
{
    if (!m_complete)
        return;
    if (m_background) {
        m_background->setPosition(QPointF(0, 0));
        m_background->setSize(size());
    }
    if (m_contentItem) {
        m_contentItem->setPosition(QPointF(m_padding, m_padding));
        m_contentItem->setSize(
            QSizeF(qMax<qreal>(0, width() - 2 * m_padding), qMax<qreal>(0, height() - 2 * m_padding)));
    }
}

void ButtonBase::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        layOut();
}

void ButtonBase::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && !value.boolValue)
        setHovered(false);
}

void ButtonBase::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

void ButtonBase::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

void ButtonBase::setVisualFocus(bool visualFocus)
{
    if (m_visualFocus == visualFocus)
        return;
    m_visualFocus = visualFocus;
    Q_EMIT visualFocusChanged();
}

void ButtonBase::release()
{
    setPressed(false);
    if (m_checkable)
        setChecked(!m_checked);
    if (isEnabled())
        Q_EMIT clicked();
}

void ButtonBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_focusPolicy & Qt::ClickFocus)
        forceActiveFocus(Qt::MouseFocusReason);
    setPressed(true);
    event->accept();
}

void ButtonBase::mouseMoveEvent(QMouseEvent *event)
{
    setPressed(contains(event->position()));
    event->accept();
}

// A release counts if the press still holds, wherever the last move left it.
void ButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    release();
}

void ButtonBase::mouseUngrabEvent()
{
    setPressed(false);
}

void ButtonBase::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(m_hoverEnabled);
    event->ignore();
}

void ButtonBase::hoverMoveEvent(QHoverEvent *event)
{
    setHovered(m_hoverEnabled && contains(event->position()));
    event->ignore();
}

void ButtonBase::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

void ButtonBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    setPressed(true);
    event->accept();
}

void ButtonBase::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || !m_pressed) {
        QQuickItem::keyReleaseEvent(event);
        return;
    }
    release();
    event->accept();
}

void ButtonBase::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    setVisualFocus(isKeyboardReason(event->reason()));
}

// Focus gone lets go of a press without a click.
void ButtonBase::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
    setPressed(false);
}

} // namespace orbel
