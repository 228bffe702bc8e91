#include "controllers/dashboard/dashboard_rules.h"

#include "controllers/dashboard/comment_time.h"
#include "controllers/dashboard/dashboard_layout.h"
#include "controllers/dashboard/dashboard_texts.h"
#include "controllers/dashboard/priority_level.h"
#include "controllers/dashboard/task_due.h"
#include "controllers/dashboard/task_menu.h"
#include "model/task_date.h"

#include <QVariantMap>

namespace orbel {

QString DashboardRules::leadText(const QString &lead) const
{
    return dashboard::leadText(lead);
}

QString DashboardRules::copilotText(const QString &copilot) const
{
    return dashboard::copilotText(copilot);
}

QString DashboardRules::priorityLabel(const QVariant &priorityLevel) const
{
    return dashboard::priorityLabel(dashboard::storedPriorityLevel(priorityLevel));
}

bool DashboardRules::pastEndDate(const QString &endDate, const QString &status) const
{
    return dashboard::isPastEndDate(endDate, status, QDate::currentDate());
}

QString DashboardRules::memberShownOnCard(const QString &stored) const
{
    return dashboard::memberShownOnCard(stored);
}

QString DashboardRules::uploadPercentLabel(double progress) const
{
    return dashboard::uploadPercentLabel(progress);
}

QString DashboardRules::taskDateText(const QDateTime &moment) const
{
    return orbel::taskDateText(moment.toLocalTime().date());
}

QString DashboardRules::commentTimeText(const QVariant &created) const
{
    const QDateTime moment = created.toDateTime();
    return dashboard::commentTimeText(moment, QDateTime::currentDateTime());
}

QVariantList DashboardRules::taskMenuEntries(const QString &status) const
{
    QVariantList entries;
    for (const auto &entry : dashboard::taskMenuEntries(status))
        entries.append(QVariantMap{{QStringLiteral("value"), entry.value},
                                   {QStringLiteral("text"), entry.text},
                                   {QStringLiteral("operation"), entry.operation}});
    return entries;
}

bool DashboardRules::showsAssetsPanel(double width) const
{
    return dashboard::dashboardPanels(width).assets;
}

bool DashboardRules::showsNotesPanel(double width) const
{
    return dashboard::dashboardPanels(width).notes;
}

bool DashboardRules::boardColumnsInOneRow(double width) const
{
    return dashboard::boardColumnsInOneRow(width);
}

} // namespace orbel
