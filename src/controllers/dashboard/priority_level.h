#pragma once

#include <QVariant>

namespace orbel::dashboard {

// A task's "priorityLevel" as it reaches a screen: the stored value of whatever kind the data
// holds, or a number a view hands back as a real. A whole number is itself; anything else is 0,
// which no priority choice has.
qint64 storedPriorityLevel(const QVariant &stored);

// The priority choice an edit form opens with: the task's own 1, 2 or 3, else 2 ("Regular
// Priority"), so that saving keeps what the task holds unless the user picks another.
int editFormPriority(const QVariant &stored);

} // namespace orbel::dashboard
