#include "controllers/controller_registry.h"

namespace orbel {

ControllerRegistry::~ControllerRegistry()
{
    const auto controllers = m_controllers.values();
    m_controllers.clear();
    for (auto *c : controllers)
        delete c;
}

QObject *ControllerRegistry::lookup(const QMetaObject *type) const
{
    return m_controllers.value(type, nullptr);
}

void ControllerRegistry::release(const QMetaObject *type)
{
    if (auto *c = m_controllers.take(type))
        c->deleteLater();
}

void ControllerRegistry::insert(const QMetaObject *type, QObject *controller, QObject *owner)
{
    controller->setParent(nullptr);
    m_controllers.insert(type, controller);
    if (owner) {
        connect(owner, &QObject::destroyed, this, [this, type, controller] {
            if (m_controllers.value(type) == controller)
                release(type);
        });
    }
}

} // namespace orbel
