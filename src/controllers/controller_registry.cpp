#include "controllers/controller_registry.h"

namespace orbel {

ControllerRegistry::~ControllerRegistry()
{
    const auto controllers = m_controllers.values();
    m_controllers.clear();
    for (auto *c : controllers)
        delete c;
}

QObject *ControllerRegistry::put(const QMetaObject *type, const std::function<QObject *()> &make, QObject *owner)
{
    if (QObject *existing = lookup(type))
        return existing;
    QObject *controller = make();
    if (!controller)
        return nullptr;
    controller->setParent(nullptr);
    m_controllers.insert(type, controller);
    if (owner) {
        connect(owner, &QObject::destroyed, this, [this, type, controller] {
            if (m_controllers.value(type) == controller)
                release(type);
        });
    }
    Q_EMIT changed(type);
    return controller;
}

QObject *ControllerRegistry::lookup(const QMetaObject *type) const
{
    return m_controllers.value(type, nullptr);
}

void ControllerRegistry::release(const QMetaObject *type)
{
    if (auto *c = m_controllers.take(type)) {
        c->deleteLater();
        Q_EMIT changed(type);
    }
}

} // namespace orbel
