#pragma once

#include <thread>

namespace orbel {

// Reading the system font configuration is the slowest part of the first text measurement
// and needs no toolkit: start it on a worker thread before the toolkit comes up, and wait for
// it just before the first font is registered.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    void wait();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace orbel
