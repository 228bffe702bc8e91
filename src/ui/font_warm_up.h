#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace orbel {

// The first text measurement is slow: it reads the system font configuration and registers the
// splash screen's face. A worker thread does both while the main thread opens the workspace and
// builds the QML engine: the configuration at once (it needs no toolkit), the face once the
// toolkit is up (QFontDatabase is thread-safe, but needs the toolkit's font database).
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();

    // The toolkit is up: the worker registers the splash screen's face once it has read the
    // configuration, then calls `whenDone` on its own thread. Without this call it stops after
    // the configuration.
    void loadFirstFrameFonts(std::function<void()> whenDone = {});
    // Whether the worker has finished, without waiting for it.
    bool done() const { return m_done; }
    // Waits for the worker: before the first text is laid out, and before the toolkit goes.
    void wait();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    struct Go {
        bool toolkitUp = false;
        std::function<void()> whenDone;
    };
    std::promise<Go> m_go;
    bool m_told = false;
    std::atomic<bool> m_done = false;
    std::thread m_thread; // last: it uses the members above
};

// Opens the faces the first frame's text uses, on the calling thread: the window's thread, once
// the worker is done. Each thread keeps the faces it has opened to itself, so the worker cannot do
// this; start-up calls it while the QML engine's loader thread compiles the first screen.
void openFirstFrameFaces();

} // namespace orbel
