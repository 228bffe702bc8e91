#pragma once

// The whole program on a local workspace folder, for the benches that time its screens: the
// backends start-up makes, the session controller and Main.qml in its window, driven through the
// session and the navigator as the screens drive them.

#include "controllers/app_context.h"
#include "support/bench_workspace.h"

#include <QGuiApplication>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>

namespace orbel {
class AuthController;
}

namespace orbel::bench {

class ProgramUnderBench {
public:
    explicit ProgramUnderBench(const QString &workspace);
    ~ProgramUnderBench();

    AppContext context;
    QQuickWindow *window() const { return m_window; }
    AuthController *session() const { return m_session; }

    // The page on top of the navigation stack.
    QString page() const;
    // Waits until the page on top is `page` and no page change is under way; exits the bench
    // with a message after the time given.
    void waitForPage(const QString &page, int timeoutMs = 60000);
    // Signs in and waits for the home screen.
    void signIn(const QString &email, const QString &password);
    // Signs out and waits for the sign-in screen.
    void signOut();

    // Every visible item of that name, in the window or inside `within`.
    QList<QQuickItem *> visibleItems(const QString &objectName, QQuickItem *within = nullptr) const;

    // Milliseconds from calling `start` to the swap of the first frame after which `shows`
    // holds, checked at each swap; exits the bench with `what` after a minute without one.
    double untilFrameShows(const std::function<void()> &start, const std::function<bool()> &shows, const char *what);

private:
    QQmlApplicationEngine m_engine;
    AuthController *m_session = nullptr;
    QQuickWindow *m_window = nullptr;
};

// What the main of a bench on the whole program starts with: the application, drawing offscreen
// with the software renderer unless the environment picks others; a temporary workspace with the
// plans seeded into it, timed (see BenchWorkspace); and the program on it, on the sign-in screen
// or signed in to the first plan's account.
class ProgramBench {
    struct DrawingChosen {
        DrawingChosen();
    } m_drawing; // before the application

public:
    enum class Start { OnSignIn, SignedIn };
    ProgramBench(int &argc, char **argv, const QList<seeding::SeedPlan> &plans, Start start = Start::OnSignIn);

    QGuiApplication app;
    BenchWorkspace workspace;
    ProgramUnderBench program;
};

// Stops the bench with a message.
[[noreturn]] void fail(const QString &message);

} // namespace orbel::bench
