#include "ui/text_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace orbel {

namespace {

// The first stretch of a text laid out; a longer text is laid out in stretches twice as long
// each time until the bounds are met, so a huge text costs what its first lines cost.
constexpr qsizetype kFirstStretch = 4096;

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

// Lays out the first `length` characters. `settled` tells whether the figures are those of the
// whole text: it was all laid out, or a bound was passed by a line the cut cannot have changed.
TextBlock layOutStretch(const QFont &face, const QString &text, qsizetype length, double width,
                        const TextBounds &bounds, bool keepsWords, bool &settled)
{
    const bool whole = length >= text.size();
    QString plain = text.left(length);
    plain.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(plain, face);
    QTextOption option;
    option.setWrapMode(keepsWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(false);
    layout.setTextOption(option);
    layout.beginLayout();
    const double lineWidth = width > 0 ? width : std::numeric_limits<double>::max() / 4;
    TextBlock block;
    bool stopped = false;
    settled = whole;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, block.height));
        block.height += line.height();
        block.widest = std::max(block.widest, line.naturalTextWidth());
        block.end = line.textStart() + line.textLength();
        ++block.lines;
        const bool pastWidth = bounds.widest >= 0 && line.naturalTextWidth() > bounds.widest;
        if ((bounds.lines >= 0 && block.lines > bounds.lines) || (bounds.height >= 0 && block.height > bounds.height)
            || (bounds.length >= 0 && block.end > bounds.length) || pastWidth) {
            stopped = true;
            // A line that ends before the cut ends where it would in the whole text; a line the
            // cut shortened is only narrower than it would be.
            settled = settled || block.end < length || pastWidth;
            break;
        }
    }
    layout.endLayout();
    block.whole = whole && !stopped;
    return block;
}

} // namespace

TextBlock layOutText(const QString &family, int weight, double letterSpacing, int pixelSize, const QString &text,
                     double width, const TextBounds &bounds, bool keepsWords)
{
    const QFont face = faceFor(family, weight, letterSpacing, pixelSize);
    TextBlock block;
    bool settled = false;
    for (qsizetype length = std::min(text.size(), kFirstStretch); !settled; length = std::min(text.size(), length * 2))
        block = layOutStretch(face, text, length, width, bounds, keepsWords, settled);
    if (block.lines == 0) {
        // An empty text still takes one line of height.
        block.lines = 1;
        block.height = QFontMetricsF(face).height();
    }
    return block;
}

TextBlock naturalBlock(const QString &family, int weight, double letterSpacing, int pixelSize, const QString &text)
{
    TextBounds bounds;
    bounds.lines = kMostShownLines;
    bounds.widest = kWidestNatural;
    bounds.length = kMostShownCharacters;
    TextBlock block = layOutText(family, weight, letterSpacing, pixelSize, text, 0, bounds);
    // Past the bound only the stretch laid out decides how far past: the answer is the bound.
    block.widest = std::min(block.widest, kWidestNatural);
    return block;
}

TextFit fitText(const TextFitRequest &request)
{
    const double largest = request.maxSize;
    const double smallest = std::min(request.minSize, request.maxSize);
    const int maxLines = std::clamp(request.maxLines, 1, kMostShownLines);
    const int shownLines = request.showsEveryLine ? kMostShownLines : maxLines;

    TextBounds bounds;
    bounds.lines = maxLines;
    bounds.height = request.height;
    bounds.length = kMostShownCharacters;
    TextBlock last;
    auto check = [&](double size, TextFit &out) {
        last = layOutText(request.family, request.weight, request.letterSpacing, pixelSizeFor(size), request.text,
                          request.width, bounds, request.keepsWords);
        out.size = size;
        out.lines = last.lines;
        out.fits = request.width > 0 && last.whole && last.lines <= maxLines && last.widest <= request.width
                   && (request.height < 0 || last.height <= request.height);
        return out.fits;
    };

    TextFit fit;
    fit.shownLines = shownLines;
    // Without room nothing fits at any size. Laying the text out anyway would load a face for
    // every size tried, and a layout passes through no room while it settles; until there is
    // room the element gets no more than a first stretch of the text.
    if (request.width <= 0) {
        fit.size = smallest;
        fit.shownLength = std::min(request.text.size(), kFirstStretch);
        return fit;
    }
    // Steps of 1 from the largest size; the smallest is always tried last, even off the step.
    double size = largest;
    while (size > smallest && !check(size, fit))
        size -= 1.0;
    if (!(size > smallest))
        check(smallest, fit);

    if (last.whole) {
        fit.shownLength = request.text.size();
        return fit;
    }
    // The lines shown, and the one after them that stops the layout.
    TextBounds shown;
    shown.lines = shownLines;
    shown.length = kMostShownCharacters;
    const TextBlock block = layOutText(request.family, request.weight, request.letterSpacing, pixelSizeFor(fit.size),
                                       request.text, request.width, shown, request.keepsWords);
    if (block.whole) {
        fit.shownLength = request.text.size();
    } else {
        fit.shownLength = block.end;
        fit.shownLines = std::max(1, block.lines - 1);
    }
    return fit;
}

} // namespace orbel
