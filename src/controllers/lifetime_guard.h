#pragma once

#include <QObject>
#include <QPointer>

namespace orbel {

// A controller can be released (its page left the navigation stack) while one of its coroutines
// waits on the store, the account service or the file storage. Every controller coroutine takes
// one guard for its object before its first co_await and asks it after each one:
//
//     const LifetimeGuard alive(this);
//     const auto documents = co_await m_store.list(path);
//     if (!alive)
//         co_return;
//
// and in a catch handler before it touches a member. Once the object is gone the coroutine stops
// quietly: nothing of the object is read or written, nothing is reported. Work already handed to
// the store goes on without it.
class LifetimeGuard {
public:
    explicit LifetimeGuard(const QObject *object) : m_object(object) {}

    // True while the object lives.
    explicit operator bool() const { return !m_object.isNull(); }

private:
    QPointer<const QObject> m_object;
};

} // namespace orbel
