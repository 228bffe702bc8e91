#include "ui/first_screen.h"

#include "ui/first_frame.h"
#include "ui/svg_image_provider.h"

namespace orbel {

QUrl FirstScreen::svgSource(const QString &resource) const
{
    return svgImageSource(resource);
}

void FirstScreen::watch(QQuickWindow *window)
{
    afterFirstFrame(window, this, [this] { Q_EMIT shown(); });
}

} // namespace orbel
