#include "ui/controls_style.h"

#include <QQuickStyle>

namespace orbel {

void useControlsStyle()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

} // namespace orbel
