#include "ui/text_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace orbel {

namespace {

QFont faceFor(const QString &family, int weight, double letterSpacing, int pixelSize)
{
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    font.setPixelSize(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Laid out the way Qt Quick's Text lays it out, so the chosen size is the size it draws at.
    font.setHintingPreference(QFont::PreferDefaultHinting);
    return font;
}

int pixelSizeFor(double size)
{
    return std::max(1, int(std::lround(size)));
}

} // namespace

TextBlock layOutText(const QString &family, int weight, double letterSpacing, int pixelSize, const QString &text,
                     double width)
{
    TextBlock block;
    QString plain = text;
    plain.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(plain, faceFor(family, weight, letterSpacing, pixelSize));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(false);
    layout.setTextOption(option);
    layout.beginLayout();
    const double lineWidth = width > 0 ? width : std::numeric_limits<double>::max() / 4;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, block.height));
        block.height += line.height();
        block.widest = std::max(block.widest, line.naturalTextWidth());
        ++block.lines;
    }
    layout.endLayout();
    if (block.lines == 0) {
        // An empty text still takes one line of height.
        block.lines = 1;
        block.height = QFontMetricsF(faceFor(family, weight, letterSpacing, pixelSize)).height();
    }
    return block;
}

TextFit fitText(const TextFitRequest &request)
{
    const double largest = request.maxSize;
    const double smallest = std::min(request.minSize, request.maxSize);
    const int maxLines = std::max(1, request.maxLines);

    auto check = [&](double size, TextFit &out) {
        const TextBlock block = layOutText(request.family, request.weight, request.letterSpacing, pixelSizeFor(size),
                                           request.text, request.width);
        out.size = size;
        out.lines = block.lines;
        out.fits = request.width > 0 && block.lines <= maxLines && block.widest <= request.width
                   && (request.height < 0 || block.height <= request.height);
        return out.fits;
    };

    TextFit fit;
    // Without room nothing fits at any size. Laying the text out anyway would load a face for
    // every size tried, and a layout passes through no room while it settles.
    if (request.width <= 0) {
        fit.size = smallest;
        return fit;
    }
    // Steps of 1 from the largest size; the smallest is always tried last, even off the step.
    for (double size = largest; size > smallest; size -= 1.0)
        if (check(size, fit))
            return fit;
    check(smallest, fit);
    return fit;
}

} // namespace orbel
