#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// Keeps keyboard focus inside an open dialog (QML type "DialogFocusTrap"): while `active` and
// its scope is shown, Tab and Backtab move focus to the next or previous control of the scope,
// wrapping at its ends, instead of on to the page beneath. It reads the window's key presses
// before the window delivers them, since the focused control itself would pass the focus on.
// The trap made active last (a dialog over a dialog) is asked first.
class DialogFocusTrap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QObject::QObject;
    ~DialogFocusTrap() override;

    QQuickItem *scope() const { return m_scope; }
    void setScope(QQuickItem *scope);
    bool active() const { return m_active; }
    void setActive(bool active);

    // The control of `scope`'s tab chain that focus moves to from `from` (anywhere in the
    // window), going forward or back and wrapping; nullptr when the scope holds none.
    static QQuickItem *nextInScope(QQuickItem *scope, QQuickItem *from, bool forward);

Q_SIGNALS:
    void scopeChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QQuickItem> m_scope;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChanged;
    bool m_active = false;
};

} // namespace orbel
