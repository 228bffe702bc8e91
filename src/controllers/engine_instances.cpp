#include "controllers/engine_instances.h"

#include <QDebug>

namespace orbel {

EngineInstances &EngineInstances::of(QQmlEngine *engine)
{
    auto *set = engine->findChild<EngineInstances *>(QString(), Qt::FindDirectChildrenOnly);
    if (!set)
        set = new EngineInstances(engine);
    return *set;
}

QObject *EngineInstances::instance(const QMetaObject *type)
{
    const QByteArray name(type->className());
    if (QObject *made = m_made.value(name))
        return made;
    const auto recipe = m_recipes.constFind(name);
    if (recipe == m_recipes.constEnd()) {
        qWarning("No %s was provided to this QML engine", name.constData());
        return nullptr;
    }
    QObject *object = recipe->make();
    if (object) {
        if (recipe->owned)
            object->setParent(this);
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    }
    m_made.insert(name, object);
    return object;
}

} // namespace orbel
