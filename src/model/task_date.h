#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace orbel {

// A task's stored date: year, month and day joined by "/", without zero padding (2024/3/7).
// An invalid date gives "".
QString taskDateText(QDate date);

// The stored text read back as a date: four digits of year, one or two of month and of day.
// Anything that is not year/month/day of a real calendar day (another client's format, an empty
// field) gives no date.
std::optional<QDate> parseStoredTaskDate(const QString &text);

} // namespace orbel
