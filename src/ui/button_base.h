#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// What a button does with the pointer, the keys and focus (QML type "ButtonBase", the root of
// PressableButton.qml, which adds Return, Enter and the accessible press):
// - A left press makes it `pressed` (and `down`) while the pointer stays over it; letting go
//   while pressed emits clicked(). A press dragged off and let go there, a press taken over by a
//   drag or a flick, or the button disabled or hidden meanwhile, clicks nothing.
// - Space pressed while it has focus makes it pressed, and letting go of Space clicks it; focus
//   gone first lets go without a click.
// - `focusPolicy` Qt.StrongFocus (the default): Tab reaches it and a press gives it focus;
//   `visualFocus` holds while it has focus that the keyboard gave (Tab, Backtab, a shortcut).
// - `hovered` while the pointer is over it, with `hoverEnabled`; hover still reaches items
//   beneath it.
// - `checkable` buttons turn `checked` over on each click, just before clicked().
// - `background` fills it beneath its other children (its z, when left at 0, becomes -1);
//   `contentItem` fills it inside `padding`. Both become its last children once it is complete,
//   background first, so they draw above the children declared beside them.
class ButtonBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool down READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool hoverEnabled READ hoverEnabled WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable NOTIFY checkableChanged)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(Qt::FocusPolicy focusPolicy READ focusPolicy WRITE setFocusPolicy NOTIFY focusPolicyChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(QQuickItem *background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QQuickItem *contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
public:
    explicit ButtonBase(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isPressed() const { return m_pressed; }
    bool isHovered() const { return m_hovered; }
    bool hoverEnabled() const { return m_hoverEnabled; }
    void setHoverEnabled(bool enabled);
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    Qt::FocusPolicy focusPolicy() const { return m_focusPolicy; }
    void setFocusPolicy(Qt::FocusPolicy policy);
    bool hasVisualFocus() const { return m_visualFocus; }
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding);
    QQuickItem *background() const { return m_background; }
    void setBackground(QQuickItem *background);
    QQuickItem *contentItem() const { return m_contentItem; }
    void setContentItem(QQuickItem *contentItem);

Q_SIGNALS:
    void clicked();
    void textChanged();
    void pressedChanged();
    void hoveredChanged();
    void hoverEnabledChanged();
    void checkableChanged();
    void checkedChanged();
    void focusPolicyChanged();
    void visualFocusChanged();
    void paddingChanged();
    void backgroundChanged();
    void contentItemChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setPressed(bool pressed);
    void setHovered(bool hovered);
    void setVisualFocus(bool visualFocus);
    // The press let go over the button or by Space: the check turns, then clicked().
    void release();
    void adopt(QQuickItem *item, bool isBackground);
    void layOut();

    QString m_text;
    QPointer<QQuickItem> m_background;
    QPointer<QQuickItem> m_contentItem;
    qreal m_padding = 0;
    Qt::FocusPolicy m_focusPolicy = Qt::StrongFocus;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_hoverEnabled = true;
    bool m_checkable = false;
    bool m_checked = false;
    bool m_visualFocus = false;
    bool m_complete = false;
};

} // namespace orbel
