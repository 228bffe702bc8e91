#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace orbel {

// Starts a one-shot timer that calls `fire` once after `delay`. The session redirect starts one per
// authentication state change; tests hand in a fake clock instead of the real event loop timer.
using OneShotTimer = std::function<void(std::chrono::milliseconds delay, std::function<void()> fire)>;

// A real timer on the event loop; it never fires after `context` is destroyed.
inline OneShotTimer eventLoopTimer(QObject *context)
{
    return [context](std::chrono::milliseconds delay, std::function<void()> fire) {
        QTimer::singleShot(delay, context, std::move(fire));
    };
}

} // namespace orbel
