#pragma once

#include "controllers/one_shot_timer.h"

#include <QList>

#include <chrono>
#include <functional>

namespace orbel::test {

// A clock that moves only when told to. Timers started through timer() fire in the order of their
// due time (then of their start) while advance() passes it.
class FakeClock {
public:
    OneShotTimer timer();

    // Moves the clock forward, firing every timer that falls due on the way (including timers
    // started by those that fire).
    void advance(std::chrono::milliseconds by);

    std::chrono::milliseconds now() const { return m_now; }
    int pendingTimers() const { return int(m_pending.size()); }
    // The delays asked for so far, in the order the timers were started.
    const QList<std::chrono::milliseconds> &requestedDelays() const { return m_requested; }

private:
    struct Pending {
        std::chrono::milliseconds due;
        quint64 sequence;
        std::function<void()> fire;
    };
    std::chrono::milliseconds m_now{0};
    quint64 m_sequence = 0;
    QList<Pending> m_pending;
    QList<std::chrono::milliseconds> m_requested;
};

} // namespace orbel::test
