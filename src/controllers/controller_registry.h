#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace orbel {

// Finds controllers by type. Registering a type that is already there gives back the one that is
// there. A controller put with an owner (a page) is released when that owner is destroyed, i.e.
// when the page leaves the navigation stack.
class ControllerRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ControllerRegistry() override;

    template<typename T>
    T *put(std::function<T *()> make, QObject *owner = nullptr)
    {
        if (auto *existing = find<T>())
            return existing;
        T *controller = make();
        insert(&T::staticMetaObject, controller, owner);
        return controller;
    }

    template<typename T>
    T *find() const
    {
        return qobject_cast<T *>(lookup(&T::staticMetaObject));
    }

    QObject *lookup(const QMetaObject *type) const;
    void release(const QMetaObject *type);
    bool contains(const QMetaObject *type) const { return lookup(type) != nullptr; }

private:
    void insert(const QMetaObject *type, QObject *controller, QObject *owner);

    QHash<const QMetaObject *, QObject *> m_controllers;
};

} // namespace orbel
