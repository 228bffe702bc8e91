#include "controllers/timeline/timeline_events.h"

#include <QStringList>
#include <algorithm>

namespace orbel {

namespace {

bool isDigits(const QString &text, qsizetype minLength, qsizetype maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<QDate> parseStoredTaskDate(const QString &text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3 || !isDigits(parts[0], 4, 4) || !isDigits(parts[1], 1, 2) ||
        !isDigits(parts[2], 1, 2))
        return std::nullopt;
    // Month and day of one digit get a leading zero, and the eight digits read as yyyyMMdd.
    const auto padded = [](const QString &part) { return part.size() == 1 ? QLatin1Char('0') + part : part; };
    const QDate date =
        QDate::fromString(parts[0] + padded(parts[1]) + padded(parts[2]), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate TimelineEvents::firstDay() const
{
    return startDates.isEmpty() ? QDate() : startDates.first().date();
}

TimelineEvents buildTimelineEvents(const QList<Fields> &todoTasks, const QList<Fields> &inProgressTasks,
                                   const QList<Fields> &completedTasks)
{
    TimelineEvents result;
    for (const QList<Fields> *list : {&todoTasks, &inProgressTasks, &completedTasks}) {
        for (const Fields &task : *list) {
            const auto start = parseStoredTaskDate(task.string(QStringLiteral("startDate")));
            const auto end = parseStoredTaskDate(task.string(QStringLiteral("endDate")));
            if (!start || !end)
                continue;
            const QDateTime startDate = start->startOfDay();
            result.startDates.append(startDate);
            result.events.append({startDate, end->startOfDay(), task.string(QStringLiteral("taskTitle"))});
        }
    }
    std::sort(result.startDates.begin(), result.startDates.end());
    return result;
}

} // namespace orbel
