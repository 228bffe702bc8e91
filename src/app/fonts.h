#pragma once

#include <QStringList>

namespace orbel {

// Loads the embedded Montserrat, Poppins and Comfortaa faces. Returns the families loaded.
QStringList loadEmbeddedFonts();

} // namespace orbel
