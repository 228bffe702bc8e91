#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The "?" that opens the shortcuts sheet (QML type "ShortcutSheetKey"): read from the key presses
// of the window of `item` before any item gets them, so it works wherever the focus is, in a
// menu, on a control that has just gone, or nowhere, except in a text field, which keeps it as
// typed text. `pressed` is emitted and the key taken while `enabled`.
class ShortcutSheetKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
public:
    using QObject::QObject;
    ~ShortcutSheetKey() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

Q_SIGNALS:
    void itemChanged();
    void enabledChanged();
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_itemWindow;
    bool m_enabled = true;
};

} // namespace orbel
