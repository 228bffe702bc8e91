#include "model/task_date.h"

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
    if (parts.size() != 3 || !isDigits(parts[0], 4, 4) || !isDigits(parts[1], 1, 2) || !isDigits(parts[2], 1, 2))
        return std::nullopt;
    // Digits only, so each part reads as its number; a month or day with a leading zero reads
    // the same as without it.
    const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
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
