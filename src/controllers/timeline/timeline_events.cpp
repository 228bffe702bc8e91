#include "controllers/timeline/timeline_events.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace orbel {

namespace {

constexpr qint64 kDayMs = 24 * 3600 * 1000;

// The first instant of a day in a zone. The day's midnight read as UTC, moved back by each
// offset the zone has on the days either side; the earliest that the zone reads as that
// midnight is the day's start (where clocks fall back at midnight, midnight comes twice). Where
// clocks jump over midnight none reads so, and the day starts where they land.
QDateTime startOfDay(QDate day, const QTimeZone &zone)
{
    const qint64 midnightUtc = day.startOfDay(QTimeZone::utc()).toMSecsSinceEpoch();
    const auto offsetAt = [&](qint64 ms) {
        return qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()))) * 1000;
    };
    std::optional<qint64> first;
    for (const qint64 around : {midnightUtc - kDayMs, midnightUtc + kDayMs}) {
        const qint64 offset = offsetAt(around);
        const qint64 candidate = midnightUtc - offset;
        if (offsetAt(candidate) == offset && (!first || candidate < *first))
            first = candidate;
    }
    return first ? QDateTime::fromMSecsSinceEpoch(*first, zone) : day.startOfDay(zone);
}

// Local midnights in the system's time zone, read once per build: a conversion in local time
// asks the system for its zone again on every call, two calls per task. A project's tasks share
// few days, so each day's midnight is worked out once.
class LocalMidnights {
public:
    QDateTime at(QDate day)
    {
        auto known = m_days.constFind(day);
        if (known == m_days.constEnd())
            known = m_days.insert(day, m_zone.isValid() ? startOfDay(day, m_zone) : day.startOfDay());
        return *known;
    }

private:
    const QTimeZone m_zone = QTimeZone::systemTimeZone();
    QHash<QDate, QDateTime> m_days;
};

// The three fields the chart reads, found in one pass over a task's fields.
struct ChartFields {
    QString start;
    QString end;
    QString title;
};

ChartFields chartFields(const Fields &task)
{
    static const QString startKey = QStringLiteral("startDate");
    static const QString endKey = QStringLiteral("endDate");
    static const QString titleKey = QStringLiteral("taskTitle");
    ChartFields found;
    for (const auto &[key, value] : task) {
        if (key == startKey)
            found.start = value.toString();
        else if (key == endKey)
            found.end = value.toString();
        else if (key == titleKey)
            found.title = value.toString();
    }
    return found;
}

} // namespace

QDate TimelineEvents::firstDay() const
{
    return startDates.isEmpty() ? QDate() : startDates.first().date();
}

TimelineEvents buildTimelineEvents(const QList<Fields> &todoTasks, const QList<Fields> &inProgressTasks,
                                   const QList<Fields> &completedTasks)
{
    TimelineEvents result;
    const qsizetype count = todoTasks.size() + inProgressTasks.size() + completedTasks.size();
    result.events.reserve(count);
    QList<QDate> startDays;
    startDays.reserve(count);
    LocalMidnights midnights;
    for (const QList<Fields> *list : {&todoTasks, &inProgressTasks, &completedTasks}) {
        for (const Fields &task : *list) {
            ChartFields fields = chartFields(task);
            const auto start = parseStoredTaskDate(fields.start);
            const auto end = parseStoredTaskDate(fields.end);
            if (!start || !end)
                continue;
            startDays.append(*start);
            result.events.append({midnights.at(*start), midnights.at(*end), std::move(fields.title)});
        }
    }
    // Local midnights run in the order of their days.
    std::sort(startDays.begin(), startDays.end());
    result.startDates.reserve(startDays.size());
    for (const QDate day : startDays)
        result.startDates.append(midnights.at(day));
    return result;
}

} // namespace orbel
