#include "support/fake_clock.h"

namespace orbel::test {

OneShotTimer FakeClock::timer()
{
    return [this](std::chrono::milliseconds delay, std::function<void()> fire) {
        m_requested.append(delay);
        m_pending.append({m_now + delay, m_sequence++, std::move(fire)});
    };
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const auto target = m_now + by;
    for (;;) {
        qsizetype next = -1;
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            const auto &p = m_pending.at(i);
            if (p.due > target)
                continue;
            if (next < 0 || p.due < m_pending.at(next).due
                || (p.due == m_pending.at(next).due && p.sequence < m_pending.at(next).sequence))
                next = i;
        }
        if (next < 0)
            break;
        Pending p = m_pending.takeAt(next);
        m_now = p.due;
        p.fire();
    }
    m_now = target;
}

} // namespace orbel::test
