#pragma once

#include <QString>

namespace orbel {

// A new document id: 20 characters from [A-Za-z0-9], drawn from the system's secure random source,
// as the cloud store generates them.
QString newDocumentId();

} // namespace orbel
