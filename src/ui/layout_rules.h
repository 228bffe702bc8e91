#pragma once

#include "ui/breakpoints.h"

#include <QObject>

namespace orbel {

// The breakpoint rule for QML (singleton "LayoutRules").
class LayoutRules : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE orbel::LayoutFrame frameFor(double windowWidth, double windowHeight) const
    {
        return layoutFor(windowWidth, windowHeight);
    }
};

} // namespace orbel
