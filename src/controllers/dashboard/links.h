#pragma once

#include "backend/desktop/url_opener.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// QML singleton "Links": opens an asset's address in the browser. The opener is a backend
// service that knows nothing of QML, so it is named for QML here.
struct LinksForeign {
    Q_GADGET
    QML_FOREIGN(orbel::UrlOpener)
    QML_NAMED_ELEMENT(Links)
    QML_SINGLETON
};

} // namespace orbel
