#include "app/project_access.h"

#include "app/app_context.h"
#include "backend/desktop/quick_file_dialogs.h"

#include <QCoroQml>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace orbel {

void provideProjectInstances(EngineInstances &instances, AppContext &context)
{
    // QCoro's awaitable for QML (QCoro's own run-time registration; it declares no module).
    QCoro::Qml::registerTypes();
    instances.provideRecipe<ProjectControllerAccess>(
        [&context] { return new ProjectControllerAccess(context.registry, &context); });
}

ProjectControllerAccess::ProjectControllerAccess(ControllerRegistry &registry, AppContext *context, QObject *parent)
    : QObject(parent), m_registry(registry), m_context(context)
{
}

ProjectControllerAccess::~ProjectControllerAccess() = default;

ProjectController *ProjectControllerAccess::registerFor(QObject *page)
{
    if (!m_context || !m_context->store)
        return nullptr;
    if (auto *item = qobject_cast<QQuickItem *>(page); item && item->window())
        m_window = item->window();
    if (!m_dialogs) {
        if (QQmlEngine *engine = page ? qmlEngine(page) : nullptr)
            m_dialogs = std::make_unique<QuickFileDialogs>(engine, [this]() -> QWindow * { return m_window; });
    }
    const bool existed = m_registry.find<ProjectController>() != nullptr;
    AppContext *context = m_context;
    auto *controller = m_registry.put<ProjectController>(
        [this, context] {
            auto *made = new ProjectController(*context->store, context->navigator, context->snackBars);
            made->setFileDialogs(m_dialogs.get());
            made->setStorageStarter([context] { return context->files.get(); });
            return made;
        },
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    if (!existed) {
        if (page)
            connect(page, &QObject::destroyed, this, &ProjectControllerAccess::instanceChanged);
        Q_EMIT instanceChanged();
    }
    return controller;
}

} // namespace orbel
