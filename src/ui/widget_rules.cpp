#include "ui/widget_rules.h"

namespace orbel {

int defaultMaxLines(double width)
{
    return width < 600 ? 2 : 10;
}

bool isDesktopWidth(double screenWidth)
{
    return screenWidth >= 1200;
}

double popUpFieldWidth(double screenWidth)
{
    return isDesktopWidth(screenWidth) ? screenWidth * 0.2 : screenWidth * 0.5;
}

QString requiredFieldMessage(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("This field is required") : QString();
}

QList<QInputDevice::DeviceType> scrollDragDevices()
{
    return {QInputDevice::DeviceType::TouchScreen, QInputDevice::DeviceType::Mouse};
}

bool dragsScrollArea(QInputDevice::DeviceType device)
{
    return scrollDragDevices().contains(device);
}

} // namespace orbel
