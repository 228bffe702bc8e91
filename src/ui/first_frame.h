#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace orbel {

// How long start-up waits for a first frame before it goes on without one (a window that is never
// drawn, for want of a renderer, must not leave the program on the splash screen for good).
inline constexpr std::chrono::milliseconds kFirstFrameFallback{2000};

// Runs `work` once, on `context`'s thread, after `window` has put its first frame on screen
// (frameSwapped may come from the render thread), or after `fallback` when no frame comes
// before. Nothing runs if `context` goes first.
void afterFirstFrame(QQuickWindow *window, QObject *context, std::function<void()> work,
                     std::chrono::milliseconds fallback = kFirstFrameFallback);

// Work put off until after a first frame, for QML (singleton "FirstFrame"): a screen builds what
// its first frame does not need only once that frame is on screen.
class FirstFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Calls `callback` once, after the first frame that `item` is in has been put on screen
    // (waiting for the item to get a window first); never when the item goes before.
    Q_INVOKABLE void afterFirstFrameOf(QQuickItem *item, const QJSValue &callback);
};

} // namespace orbel
