#pragma once

#include <QDate>
#include <QString>

namespace orbel {

// A task's stored date: year, month and day joined by "/", without zero padding (2024/3/7).
// An invalid date gives "".
QString taskDateText(QDate date);

} // namespace orbel
