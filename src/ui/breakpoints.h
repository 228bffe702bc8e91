#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// How the responsive width layer lays a screen out for a window: the logical layout size the
// screens see and the factor that maps it onto the window.
struct LayoutFrame {
    Q_GADGET
    QML_VALUE_TYPE(layoutFrame)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool scales MEMBER scales)
    Q_PROPERTY(double logicalWidth MEMBER logicalWidth)
    Q_PROPERTY(double logicalHeight MEMBER logicalHeight)
    Q_PROPERTY(double scale MEMBER scale)
public:
    QString name;        // "MOBILE", "TABLET", "DESKTOP", "4K", or "" below the smallest
    bool scales = false; // scale the layout to the window, or resize it to the window
    double logicalWidth = 0;
    double logicalHeight = 0;
    double scale = 1.0; // window width / logical width

    friend bool operator==(const LayoutFrame &, const LayoutFrame &) = default;
};

// The breakpoint table: the active breakpoint is the largest one not above the window width.
LayoutFrame layoutFor(double windowWidth, double windowHeight);

} // namespace orbel
