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

void FirstFrame::afterFirstFrameOf(QQuickItem *item, const QJSValue &callback)
{
    if (!item || !callback.isCallable())
        return;
    auto run = [item, callback] { afterFirstFrame(item->window(), item, [callback]() mutable { callback.call(); }); };
    if (item->window()) {
        run();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(item, &QQuickItem::windowChanged, item, [once, item, run](QQuickWindow *window) {
        if (!window)
            return;
        QObject::disconnect(*once);
        run();
    });
}

} // namespace orbel
