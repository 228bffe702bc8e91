#pragma once

#include <QDate>
#include <QString>

namespace orbel::dashboard {

// Whether a card marks its end date as passed: a stored end date (year/month/day) before
// `today`, on a task that is not completed. An end date that does not read as a day marks
// nothing.
bool isPastEndDate(const QString &endDate, const QString &status, QDate today);

} // namespace orbel::dashboard
