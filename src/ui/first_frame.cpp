#include "ui/first_frame.h"

#include <memory>

namespace orbel {

void afterFirstFrame(QQuickWindow *window, QObject *context, std::function<void()> work)
{
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(
        window, &QQuickWindow::frameSwapped, context,
        [once, work = std::move(work)] {
            QObject::disconnect(*once);
            work();
        },
        Qt::QueuedConnection);
}

void FirstFrame::watch(QQuickWindow *window)
{
    if (!window)
        return;
    QPointer<QQuickWindow> guarded(window);
    afterFirstFrame(window, this, [this, guarded] {
        if (guarded)
            Q_EMIT shown(guarded);
    });
}

} // namespace orbel
