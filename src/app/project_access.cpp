#include "app/project_access.h"

#include "controllers/app_context.h"

#include <QQmlEngine>

namespace orbel {

ProjectControllerAccess *ProjectControllerAccess::create(QQmlEngine *engine, QJSEngine *)
{
    EngineContext *context = EngineContext::of(engine, "ProjectController");
    return context ? new ProjectControllerAccess(*context) : nullptr;
}

ProjectControllerAccess::ProjectControllerAccess(EngineContext &context, QObject *parent)
    : QObject(parent), m_registry(context.app().registry), m_context(context)
{
}

ProjectController *ProjectControllerAccess::registerFor(QObject *page)
{
    AppContext &context = m_context.app();
    if (!context.store)
        return nullptr;
    if (page)
        m_context.showUploadDialogsOver(page);
    const bool existed = m_registry.find<ProjectController>() != nullptr;
    auto *controller = m_registry.put<ProjectController>(
        [this, &context] {
            auto *made = new ProjectController(*context.store, context.navigator, context.snackBars);
            made->setFileDialogs(&m_context.uploadDialogs());
            made->setStorageStarter([&context] { return context.files.get(); });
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
