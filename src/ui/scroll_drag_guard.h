#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// Keeps pens from dragging a scroll area (QML type "ScrollDragGuard"): from a press by a device
// outside the drag devices (a pen, an airbrush, a puck) inside the target until its release,
// `blocking` is true, and the scroll area binds its `interactive` to it. It watches the
// window's events before the window delivers them, and never takes any, so the pen's press
// still reaches the content (a button on a list row still clicks).
class ScrollDragGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool blocking READ blocking NOTIFY blockingChanged)
public:
    using QObject::QObject;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    bool blocking() const { return m_blocking; }

Q_SIGNALS:
    void targetChanged();
    void blockingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);
    void setBlocking(bool blocking);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChanged;
    bool m_blocking = false;
};

} // namespace orbel
