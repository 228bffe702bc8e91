#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// Along one axis of a scroll area: where its view starts so that the span [start, start + size)
// of the content shows with `margin` to spare, moving as little as it can. The view is
// `viewSize` long and may start anywhere from `minStart` to `maxStart`; a span longer than the
// view shows from its start.
double scrollToShow(double viewStart, double viewSize, double start, double size, double minStart, double maxStart,
                    double margin);

// Scrolls the focused control into view (QML type "FocusIntoView"): whenever focus moves to a
// control inside scroll areas of the window of `item` (Tab onto a row below the fold, say), each
// of those areas, the innermost first, scrolls as little as it must to show it whole.
class FocusIntoView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
public:
    using QObject::QObject;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

    // The room kept between the control and the edge of the area.
    static constexpr double kMargin = 8;

    // Scrolls every scroll area around `control` to show it.
    static void bringIntoView(QQuickItem *control);

Q_SIGNALS:
    void itemChanged();

private:
    void watchWindow();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_itemWindow;
    QMetaObject::Connection m_focusChanged;
};

} // namespace orbel
