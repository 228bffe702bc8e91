#include "controllers/dashboard/dashboard_texts.h"

#include <cmath>

namespace orbel::dashboard {

namespace {
QString roleText(const QString &name, const QString &placeholder)
{
    return name == placeholder ? name : QStringLiteral("@") + name + QLatin1Char(' ');
}
} // namespace

QString leadText(const QString &lead)
{
    return roleText(lead, QStringLiteral("assign lead"));
}

QString copilotText(const QString &copilot)
{
    return roleText(copilot, QStringLiteral("assign co-pilot"));
}

QString priorityLabel(qint64 priorityLevel)
{
    switch (priorityLevel) {
    case 1:
        return QStringLiteral("High Priority");
    case 2:
        return QStringLiteral("Regular Priority");
    default:
        return QStringLiteral("Future Priority");
    }
}

QString memberShownOnCard(const QString &stored)
{
    return stored.mid(1);
}

QString uploadPercentLabel(double progress)
{
    if (!std::isfinite(progress))
        progress = 0;
    return QString::number(qint64(std::ceil(progress))) + QLatin1Char('%');
}

} // namespace orbel::dashboard
