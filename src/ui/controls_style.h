#pragma once

namespace orbel {

// The style of the stock Qt Quick Controls: Material, with the light theme and the blue primary
// and accent of qtquickcontrols2.conf. Call before the first QML engine loads a control.
void useControlsStyle();

} // namespace orbel
