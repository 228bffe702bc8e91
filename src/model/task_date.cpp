#include "model/task_date.h"

#include <QStringView>

namespace orbel {

namespace {

// The number a run of ASCII digits `minLength` to `maxLength` long stands for, or -1.
int digitsValue(QStringView text, qsizetype minLength, qsizetype maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<QDate> parseStoredTaskDate(const QString &text)
{
    // Read in place: the timeline reads two dates of every task.
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0 || text.indexOf(u'/', second + 1) >= 0)
        return std::nullopt;
    const QStringView view(text);
    // Digits only, so a month or day with a leading zero reads the same as without it.
    const int year = digitsValue(view.first(first), 4, 4);
    const int month = digitsValue(view.sliced(first + 1, second - first - 1), 1, 2);
    const int day = digitsValue(view.sliced(second + 1), 1, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString taskDateText(QDate date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace orbel
