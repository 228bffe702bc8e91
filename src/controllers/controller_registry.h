#pragma once

#include <QHash>
#include <QObject>

#include <functional>

namespace orbel {

// Finds controllers by type. Registering a type that is already there gives back the one that is
// there. A controller put with an owner (a page's lease) is released when that owner is destroyed,
// i.e. when the page leaves the navigation stack. The registry owns what it holds.
class ControllerRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ControllerRegistry() override;

    template<typename T>
    T *put(std::function<T *()> make, QObject *owner = nullptr)
    {
        return static_cast<T *>(put(
            &T::staticMetaObject, [&make]() -> QObject * { return make(); }, owner));
    }
    // The same by type: `make` is called only when none is registered, and may give nullptr
    // (nothing is registered then).
    QObject *put(const QMetaObject *type, const std::function<QObject *()> &make, QObject *owner = nullptr);

    template<typename T>
    T *find() const
    {
        return qobject_cast<T *>(lookup(&T::staticMetaObject));
    }

    QObject *lookup(const QMetaObject *type) const;
    void release(const QMetaObject *type);
    bool contains(const QMetaObject *type) const { return lookup(type) != nullptr; }

Q_SIGNALS:
    // A controller of `type` was registered or released.
    void changed(const QMetaObject *type);

private:
    QHash<const QMetaObject *, QObject *> m_controllers;
};

} // namespace orbel
