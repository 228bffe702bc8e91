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
    // Month and day of one digit get a leading zero, and the eight digits read as yyyyMMdd.
    const auto padded = [](const QString &part) { return part.size() == 1 ? QLatin1Char('0') + part : part; };
    const QDate date = QDate::fromString(parts[0] + padded(parts[1]) + padded(parts[2]), QStringLiteral("yyyyMMdd"));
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
