#include "controllers/navigator.h"

#include "controllers/engine_context.h"

namespace orbel {

void Navigator::push(const QString &page, const QVariantMap &properties)
{
    Q_EMIT pushRequested(page, properties);
}

void Navigator::replaceAll(const QString &page, const QVariantMap &properties)
{
    Q_EMIT replaceAllRequested(page, properties);
}

void Navigator::pop()
{
    Q_EMIT popRequested();
}

void Navigator::setStack(const QStringList &pages)
{
    if (pages == m_stack)
        return;
    m_stack = pages;
    Q_EMIT stackChanged();
}

Navigator *NavigatorSingleton::create(QQmlEngine *engine, QJSEngine *)
{
    return EngineContext::programObject(engine, &AppContext::navigator, "Navigator");
}

} // namespace orbel
