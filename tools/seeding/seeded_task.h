#pragma once

#include "model/task.h"

#include <QDate>
#include <QStringList>

namespace orbel::seeding {

// The first start date of seeded tasks unless one is given: a fixed day, so that every run of a
// benchmark seeds the same texts.
inline QDate firstSeededDay()
{
    return QDate(2025, 1, 1);
}

// The i-th task of a seeded project, as the task form writes one: the three lists, the two
// phases and the priorities 1 to 3 by turns; pilot and co-pilot taken by turns from `people`
// (names; an empty name leaves the role unassigned, no people leaves both so); starting within
// 300 days of `firstDay` and lasting 3 to 42 days.
Task seededTask(int i, const QStringList &people, QDate firstDay = firstSeededDay());

} // namespace orbel::seeding
