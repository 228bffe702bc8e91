#include "ui/first_frame.h"

#include <QTimer>

#include <memory>

namespace orbel {

void afterFirstFrame(QQuickWindow *window, QObject *context, std::function<void()> work,
                     std::chrono::milliseconds fallback)
{
    struct Once {
        std::function<void()> work;
        QMetaObject::Connection frame;
        QPointer<QTimer> timer;
    };
    auto once = std::make_shared<Once>();
    once->work = std::move(work);
    auto fire = [once] {
        if (!once->work)
            return; // the frame and the fallback may both arrive
        QObject::disconnect(once->frame);
        if (once->timer)
            once->timer->deleteLater();
        const auto work = std::move(once->work);
        once->work = nullptr;
        work();
    };
    if (window)
        once->frame = QObject::connect(window, &QQuickWindow::frameSwapped, context, fire, Qt::QueuedConnection);
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, fire);
    once->timer = timer;
    timer->start(fallback);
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
