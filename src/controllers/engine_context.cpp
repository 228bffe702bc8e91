#include "controllers/engine_context.h"

#include "backend/desktop/quick_file_dialogs.h"
#include "controllers/app_context.h"

#include <QQmlEngine>
#include <QWindow>

namespace orbel {

EngineContext::EngineContext(QQmlEngine &engine, AppContext &context) : QObject(&engine), m_app(context) {}

EngineContext::~EngineContext() = default;

void EngineContext::attach(QQmlEngine &engine, AppContext &context)
{
    delete engine.findChild<EngineContext *>(QString(), Qt::FindDirectChildrenOnly);
    new EngineContext(engine, context);
}

EngineContext *EngineContext::of(QQmlEngine *engine, const char *asker)
{
    auto *found = engine ? engine->findChild<EngineContext *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!found)
        qWarning("%s: no program context was handed to this QML engine", asker);
    return found;
}

QQmlEngine *EngineContext::engine() const
{
    return qobject_cast<QQmlEngine *>(parent());
}

FileDialogs &EngineContext::uploadDialogs()
{
    if (!m_uploadDialogs)
        m_uploadDialogs = std::make_unique<QuickFileDialogs>(engine(), [this] { return uploadWindow(); });
    return *m_uploadDialogs;
}

void EngineContext::showUploadDialogsOver(QObject *page)
{
    m_uploadPage = page;
    uploadWindow();
}

QWindow *EngineContext::uploadWindow()
{
    // The page's window once it is shown in one; the last one known after the page has gone.
    if (QWindow *window = QuickFileDialogs::windowOf(m_uploadPage))
        m_uploadWindow = window;
    return m_uploadWindow;
}

} // namespace orbel
