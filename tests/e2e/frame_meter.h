#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

namespace orbel::test {

// Watches how long the window goes without a new frame while a screen works. It asks for a frame
// every 16 ms, so the window keeps drawing and the longest gap between two frames is the longest
// the user interface thread was held up (a frame that takes long to draw counts too). Measure
// only over stretches the test drives itself.
class FrameMeter {
public:
    explicit FrameMeter(QQuickWindow *window) : m_window(window)
    {
        if (!window)
            return;
        m_connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { onFrame(); });
        m_ticker.setInterval(16);
        QObject::connect(&m_ticker, &QTimer::timeout, window, [this] {
            if (m_window)
                m_window->update();
        });
        m_ticker.start();
        restart();
    }
    ~FrameMeter() { QObject::disconnect(m_connection); }
    FrameMeter(const FrameMeter &) = delete;
    FrameMeter &operator=(const FrameMeter &) = delete;

    // Starts a new measurement from now.
    void restart()
    {
        m_longestMs = 0;
        m_frames = 0;
        m_sinceLast.start();
        if (m_window)
            m_window->update();
    }

    // The longest gap so far, counting the one still open.
    qint64 longestGapMs() const { return std::max(m_longestMs, m_sinceLast.elapsed()); }
    int frames() const { return m_frames; }

private:
    void onFrame()
    {
        m_longestMs = std::max(m_longestMs, m_sinceLast.restart());
        ++m_frames;
    }

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_connection;
    QTimer m_ticker;
    QElapsedTimer m_sinceLast;
    qint64 m_longestMs = 0;
    int m_frames = 0;
};

} // namespace orbel::test
