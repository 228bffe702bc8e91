#pragma once

#include <QInputDevice>
#include <QList>
#include <QString>

namespace orbel {

// The line limit of the shared text element when the caller sets none: two lines in narrow
// room, ten from 600 across.
int defaultMaxLines(double width);

// Desktop layouts start at a logical width of 1200: the one rule every screen asks.
bool isDesktopWidth(double screenWidth);

// Width of the pop-up input box: a fifth of the screen on desktop-wide screens, else half.
double popUpFieldWidth(double screenWidth);

// The message of a required field: empty text is refused, any other text is valid (empty message).
QString requiredFieldMessage(const QString &text);

// The devices that may drag a scroll area: touch and mouse. Pens and touchpads do not drag
// (a touchpad still scrolls through its wheel events).
QList<QInputDevice::DeviceType> scrollDragDevices();
bool dragsScrollArea(QInputDevice::DeviceType device);

} // namespace orbel
