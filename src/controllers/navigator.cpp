#include "controllers/navigator.h"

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

} // namespace orbel
