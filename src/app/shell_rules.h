#pragma once

#include "app/text_fit.h"
#include "app/widget_rules.h"

#include <QObject>
#include <QVariantMap>

namespace orbel {

// The shared widgets' rules for QML (singleton "ShellRules"): text fitting and sizes.
class ShellRules : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // {size, lines, fits}; height < 0 leaves the height unbounded.
    Q_INVOKABLE QVariantMap fitText(const QString &family, int weight, double letterSpacing,
                                    const QString &text, double width, double height, int maxLines,
                                    double maxSize, double minSize) const
    {
        const TextFit fit = orbel::fitText(
            {family, weight, letterSpacing, text, width, height, maxLines, maxSize, minSize});
        return {{QStringLiteral("size"), fit.size},
                {QStringLiteral("lines"), fit.lines},
                {QStringLiteral("fits"), fit.fits}};
    }
    Q_INVOKABLE int defaultMaxLines(double width) const { return orbel::defaultMaxLines(width); }
    Q_INVOKABLE double popUpFieldWidth(double screenWidth) const { return orbel::popUpFieldWidth(screenWidth); }
    // Takes a PointerDevice.DeviceType value.
    Q_INVOKABLE bool dragsScrollArea(int deviceType) const
    {
        return orbel::dragsScrollArea(QInputDevice::DeviceType(deviceType));
    }
};

} // namespace orbel
