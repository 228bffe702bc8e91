#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// Where the focus ring goes (QML type "FocusRingTracker"): it follows the window of `layer` and
// gives the rectangle of its focused control in `layer`'s coordinates, cut by every clipping
// item around the control, and whether a ring shows there.
//
// A ring shows on an item that takes focus from Tab (a button, field, card, list row, slider) while
// it is shown, and, like a browser's focus-visible, only while the keyboard is in use: from a
// key press until the next press of a mouse, a finger or a pen. An editable text field shows it
// whatever gave it focus, as the typing goes there. It follows the control as it moves, scrolls
// or is scaled, without looking on every frame: it listens to the changes of the control and the
// items around it.
class FocusRingTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *layer READ layer WRITE setLayer NOTIFY layerChanged)
    Q_PROPERTY(QQuickItem *target READ target NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QRectF rect READ rect NOTIFY changed)
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse NOTIFY changed)
public:
    explicit FocusRingTracker(QObject *parent = nullptr);
    ~FocusRingTracker() override;

    QQuickItem *layer() const { return m_layer; }
    void setLayer(QQuickItem *layer);
    QQuickItem *target() const { return m_target; }
    bool shown() const { return m_shown; }
    QRectF rect() const { return m_rect; }
    bool keyboardInUse() const { return m_keyboard; }

    // Whether the item is one a ring is drawn around when it holds focus: one that Tab reaches.
    static bool takesRing(const QQuickItem *item);
    // Whether typing goes into the item (an editable text field or text area).
    static bool isTextEntry(const QQuickItem *item);

Q_SIGNALS:
    void layerChanged();
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void follow();
    void update();
    void setKeyboard(bool keyboard);

    QPointer<QQuickItem> m_layer;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_target;
    QMetaObject::Connection m_layerWindow;
    QMetaObject::Connection m_focusChanged;
    QList<QMetaObject::Connection> m_watched;
    bool m_keyboard = false;
    bool m_shown = false;
    QRectF m_rect;
};

} // namespace orbel
