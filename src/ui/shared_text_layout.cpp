#include "ui/shared_text_layout.h"

#include "ui/fonts.h"
#include "ui/text_fit.h"
#include "ui/widget_rules.h"

#include <algorithm>
#include <cmath>

namespace orbel {

SharedTextLayout sharedTextLayout(const QString &text, double size, int weight, double room)
{
    SharedTextLayout out;
    out.family = fontFamilyFor(QStringLiteral("Montserrat"), weight);
    // Txt's implicit width: the text on one line at `size`, to the next whole pixel.
    const int naturalSize = std::max(1, int(size + 0.5));
    const double natural = std::ceil(naturalBlock(out.family, weight, 0, naturalSize, text).widest);
    out.width = room > 0 ? std::min(natural, room) : natural;
    const TextFit fit =
        fitText({out.family, weight, 0, text, out.width, -1, defaultMaxLines(out.width), size, size - 5, false, false});
    out.pixelSize = std::max(1, int(std::floor(fit.size + 0.5)));
    out.shownLines = fit.shownLines;
    out.shownText = text.left(fit.shownLength);
    return out;
}

} // namespace orbel
