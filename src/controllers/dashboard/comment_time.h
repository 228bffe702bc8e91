#pragma once

#include <QDateTime>
#include <QString>

namespace orbel::dashboard {

// A date-time written in a Unicode date pattern ("k:mm:a", "MM/dd/yyyy"), in the local time zone
// and US English symbols. An invalid date-time gives "".
QString formatDatePattern(const QDateTime &moment, const QString &pattern);

// The text after a message's author name: a space and the time ("13:05:PM"), then, when the
// local date differs from `now`'s, ", " and the date ("02/03/2025"). "" without a valid time.
QString commentTimeText(const QDateTime &created, const QDateTime &now);

} // namespace orbel::dashboard
