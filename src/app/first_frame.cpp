#include "app/first_frame.h"

#include <memory>

namespace orbel {

void FirstFrame::watch(QQuickWindow *window)
{
    if (!window)
        return;
    auto once = std::make_shared<QMetaObject::Connection>();
    QPointer<QQuickWindow> guarded(window);
    *once = connect(window, &QQuickWindow::frameSwapped, this, [this, once, guarded] {
        QObject::disconnect(*once);
        if (guarded)
            Q_EMIT shown(guarded);
    }, Qt::QueuedConnection);
}

} // namespace orbel
