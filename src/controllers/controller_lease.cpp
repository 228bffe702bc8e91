#include "controllers/controller_lease.h"

#include "controllers/app_context.h"
#include "controllers/engine_context.h"

#include <QQmlEngine>

namespace orbel {

ControllerLease::ControllerLease(const QMetaObject &type, QObject *parent) : QObject(parent), m_type(type) {}

void ControllerLease::setRegisters(bool registers)
{
    if (m_registers == registers)
        return;
    m_registers = registers;
    Q_EMIT registersChanged();
}

QObject *ControllerLease::held() const
{
    return m_registry ? m_registry->lookup(&m_type) : nullptr;
}

// The one registered is there before the page's bindings are first evaluated; a lease that
// registers does so once its page is complete, when it knows whether it should.
void ControllerLease::classBegin()
{
    m_context = EngineContext::of(qmlEngine(this), m_type.className());
    if (!m_context)
        return;
    m_registry = &m_context->app().registry;
    connect(m_registry, &ControllerRegistry::changed, this, [this](const QMetaObject *type) {
        if (type == &m_type)
            Q_EMIT controllerChanged();
    });
}

void ControllerLease::componentComplete()
{
    if (!m_registry)
        return;
    QObject *controller = held();
    // Tied to this lease: released when the lease goes with its page.
    if (!controller && m_registers)
        controller = m_registry->put(
            &m_type, [this] { return make(*m_context); }, this);
    if (!controller)
        return;
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    taken(*m_context);
}

} // namespace orbel
