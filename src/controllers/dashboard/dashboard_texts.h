#pragma once

#include <QString>

namespace orbel::dashboard {

// The header's lead value: the placeholder "assign lead" as it stands, else "@name ".
QString leadText(const QString &lead);
// The same rule for the co-pilot and its placeholder "assign co-pilot".
QString copilotText(const QString &copilot);

// 1 "High Priority", 2 "Regular Priority", anything else "Future Priority".
QString priorityLabel(qint64 priorityLevel);

// A card shows a stored pilot or co-pilot ("@name") without its first character.
QString memberShownOnCard(const QString &stored);

// The upload gauge's label: the percentage rounded up to a whole number, then "%".
QString uploadPercentLabel(double progress);

} // namespace orbel::dashboard
