#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QAccessibleEvent;

namespace orbel {

// Tells assistive tools that an item has just come up as an alert (singleton "AccessibleAlerts"),
// so a snack bar is read out when it shows, not only when someone walks to it.
class AccessibleAlerts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void announce(QObject *item) const;
    // A dialog that has just opened over the page, so it is read out by its name.
    Q_INVOKABLE void announceDialog(QObject *dialog) const;

    // Where the events go: Qt's accessibility layer, unless a test listens instead.
    using Sink = void (*)(QAccessibleEvent *);
    static void setSink(Sink sink);
};

} // namespace orbel
