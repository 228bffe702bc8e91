#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace orbel {

// The QML singletons that live in the program's own objects (the navigator, the snack bars,
// the session's access point) or need them. Qt 6.4 makes a C++ singleton through the type's
// static create(); for these, create() asks the engine's instances, which start-up fills with
// the objects or with a recipe before it loads any QML. Each engine has its own set, so several
// engines (tests) can each reach their own program context.
class EngineInstances : public QObject {
    Q_OBJECT
public:
    // The set of `engine`, made on first use and released with the engine.
    static EngineInstances &of(QQmlEngine *engine);

    // An object that stays the caller's: QML never deletes it.
    template<typename T>
    void provide(T *instance)
    {
        m_recipes.insert(QByteArray(T::staticMetaObject.className()), {[instance] { return instance; }, false});
    }
    // Made the first time QML asks for it, then owned by this set.
    template<typename T>
    void provideRecipe(std::function<T *()> make)
    {
        m_recipes.insert(QByteArray(T::staticMetaObject.className()), {[make] { return make(); }, true});
    }

    QQmlEngine *engine() const { return qobject_cast<QQmlEngine *>(parent()); }

    // What create() of a provided type returns; nullptr (and a warning) when nothing was provided.
    template<typename T>
    static T *instanceFor(QQmlEngine *engine)
    {
        return qobject_cast<T *>(of(engine).instance(&T::staticMetaObject));
    }

private:
    using QObject::QObject;
    QObject *instance(const QMetaObject *type);

    struct Recipe {
        std::function<QObject *()> make;
        bool owned = false; // made here, so released with this set
    };
    QHash<QByteArray, Recipe> m_recipes;
    QHash<QByteArray, QPointer<QObject>> m_made;
};

} // namespace orbel
