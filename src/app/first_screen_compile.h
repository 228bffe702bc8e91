#pragma once

#include <QPointer>

#include <functional>

class QQmlComponent;
class QQmlEngine;
class QUrl;

namespace orbel {

// Wakes the calling thread's event loop; callable from any thread while that loop exists.
std::function<void()> wakerOfThisThread();

// The window's QML file, and the engine set to find the modules it imports.
QUrl mainQmlFile(QQmlEngine &engine);

// Compiles the window's QML file on the engine's loader thread while start-up finishes its other
// steps on this one; QQmlApplicationEngine::load then finds it compiled, or waits for what is
// left. Nothing is made until load: this only reads and links the files, which need the types
// (they register themselves) and none of the services handToEngine gives the engine later.
//
// The loader thread stops at each module it imports until this thread has answered it, so
// start-up calls serve() between its steps, and waits for its workers in serveUntil().
class FirstScreenCompile {
public:
    explicit FirstScreenCompile(QQmlEngine &engine);
    ~FirstScreenCompile();

    // Answers what the loader thread has asked of this thread so far.
    void serve();
    // Answers the loader thread until `ready()` holds, sleeping between its questions: whatever
    // `ready` waits for has to wake this thread (wakerOfThisThread) once it may hold.
    void serveUntil(const std::function<bool()> &ready);

    FirstScreenCompile(const FirstScreenCompile &) = delete;
    FirstScreenCompile &operator=(const FirstScreenCompile &) = delete;

private:
    // Owned by the engine as well, so it goes with an engine released first.
    QPointer<QQmlComponent> m_component;
};

} // namespace orbel
