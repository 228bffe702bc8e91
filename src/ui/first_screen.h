#pragma once

#include "ui/breakpoints.h"
#include "ui/shared_text_layout.h"

#include <QObject>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// What the window's first frame (Main.qml, the splash screen alone) takes from C++. Start-up hands
// it to the window rather than the window importing the program's modules, so that frame waits
// for none of them: it is drawn from Qt Quick's own items, by the rules the width layer and the
// shared text element follow. Creatable in QML for tests that build the window themselves.
class FirstScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    // The width layer's frame (layoutFor).
    Q_INVOKABLE orbel::LayoutFrame frameFor(double windowWidth, double windowHeight) const
    {
        return layoutFor(windowWidth, windowHeight);
    }
    // How Txt draws `text` at `size` and `weight` in a parent `room` wide (sharedTextLayout).
    Q_INVOKABLE orbel::SharedTextLayout textLayout(const QString &text, double size, int weight, double room) const
    {
        return sharedTextLayout(text, size, weight, room);
    }
    // The address of an embedded SVG, drawn by the program's provider (svgImageSource).
    Q_INVOKABLE QUrl svgSource(const QString &resource) const;

    // shown() once, after the window has put its first frame on screen (or after the fallback
    // of afterFirstFrame when no frame comes).
    Q_INVOKABLE void watch(QQuickWindow *window);

Q_SIGNALS:
    void shown();
};

} // namespace orbel
