#pragma once

#include "ui/breakpoints.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The breakpoint rule for QML (singleton "LayoutRules").
class LayoutRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE orbel::LayoutFrame frameFor(double windowWidth, double windowHeight) const
    {
        return layoutFor(windowWidth, windowHeight);
    }
};

} // namespace orbel
