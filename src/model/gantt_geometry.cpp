#include "model/gantt_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbel::gantt {

namespace {

int floorMod(int value, int modulus)
{
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

} // namespace

Zoom zoomFor(int value)
{
    switch (value) {
    case 1:
        return {1, QStringLiteral("1"), 1, 1, 43.0, 14};
    case 5:
        return {5, QStringLiteral("3"), 3, 2, 14.3, 11};
    case 9:
        return {9, QStringLiteral("6"), 6, 2, 7.0, 8};
    default:
        return {12, QStringLiteral("12"), 12, 2, 3.5, 8};
    }
}

QList<Zoom> zoomStops()
{
    return {zoomFor(1), zoomFor(5), zoomFor(9), zoomFor(12)};
}

double sliderStop(int index)
{
    return kSliderMinimum + (kSliderMaximum - kSliderMinimum) * index / kSliderSteps;
}

int zoomForSliderValue(double position)
{
    // A stop like 1 + 11/3 may land a hair above a whole number in floating point; such a hair
    // is not a step up.
    const double rounded = std::ceil(position - 1e-9);
    return int(std::clamp(rounded, kSliderMinimum, kSliderMaximum));
}

int zoomStepFrom(int value, bool in)
{
    const QList<Zoom> stops = zoomStops();
    const int own = zoomFor(value).value;
    int index = 0;
    while (stops[index].value != own)
        ++index;
    index = std::clamp(index + (in ? -1 : 1), 0, int(stops.size()) - 1);
    return stops[index].value;
}

int pageCount(int longestSpanDays)
{
    return std::max(1, (longestSpanDays + kBlockDays - 1) / kBlockDays);
}

int nextPage(int page, int count)
{
    return floorMod(page + 1, count);
}

int previousPage(int page, int count)
{
    return floorMod(page - 1, count);
}

QList<int> pageBlocks(int page, const Zoom &zoom)
{
    QList<int> blocks;
    const int first = page * zoom.pageStride;
    for (int i = 0; i < zoom.blocksPerPage; ++i)
        blocks.append(first + i);
    return blocks;
}

QDate blockStart(QDate firstDay, int block)
{
    return firstDay.addDays(qint64(kBlockDays) * block);
}

int blockMonthDays(QDate blockStart)
{
    return blockStart.daysInMonth();
}

QString monthLabel(QDate date)
{
    static const std::array<const char *, 12> names = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (!date.isValid())
        return {};
    return QString::fromLatin1(names[date.month() - 1]);
}

QList<DayMark> mondays(QDate blockStart, int cells)
{
    QList<DayMark> marks;
    if (!blockStart.isValid())
        return marks;
    // Day of the week 1 is Monday.
    for (int cell = (8 - blockStart.dayOfWeek()) % 7; cell < cells; cell += 7)
        marks.append({cell, blockStart.addDays(cell).day()});
    return marks;
}

CellRange filledCells(const GanttAbsoluteEvent &event, const QDateTime &firstDay, QDate blockStart)
{
    const QDate s = event.getStartDateInclusive(firstDay).date();
    const QDate e = event.endDayExclusive();
    if (!s.isValid() || !e.isValid() || s == e)
        return {};
    // S itself, then the days strictly between S and E (none when E is not after S).
    const QDate last = e > s ? e.addDays(-1) : s;
    const qint64 from = std::max<qint64>(0, blockStart.daysTo(s));
    const qint64 to = std::min<qint64>(kBlockDays - 1, blockStart.daysTo(last));
    if (to < from)
        return {};
    return {int(from), int(to - from + 1)};
}

QList<BlockLayout> pageLayout(int page, const Zoom &zoom, QDate firstDay, double pageWidth)
{
    QList<BlockLayout> layout;
    const QList<int> blocks = pageBlocks(page, zoom);
    const double count = double(blocks.size());
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        BlockLayout b;
        b.block = blocks[i];
        b.start = blockStart(firstDay, b.block);
        b.monthDays = blockMonthDays(b.start);
        // Both edges from the page width, so one block's right edge is the next one's left.
        b.x = pageWidth * double(i) / count;
        b.share = pageWidth * double(i + 1) / count - b.x;
        b.dayWidth = b.share / kBlockDays;
        b.headerWidth = b.dayWidth * b.monthDays;
        b.rowWidth = b.share;
        layout.append(b);
    }
    return layout;
}

namespace {

// The narrowest room between two neighbouring Monday numbers of boxes `width` wide in days `d`
// wide: Mondays lie 7 days apart, and a box moved inwards at a header's edge (a Monday in its
// first or last cell) comes closest to the next one in, half its overhang nearer.
double narrowestRoom(double width, double d)
{
    const double box = std::max(width, d);
    return 7 * d - box - std::max(0.0, box - d) / 2;
}

} // namespace

int dayNumberSize(const Zoom &zoom, double dayWidth, const std::function<double(int pixelSize)> &widestNumber)
{
    for (int size = zoom.dayNumberSize; size >= 1; --size) {
        if (narrowestRoom(widestNumber(size), dayWidth) >= kDayNumberGap)
            return size;
    }
    return 0;
}

QList<DayLabel> dayLabels(const BlockLayout &block, double numberWidth)
{
    QList<DayLabel> labels;
    const double d = block.dayWidth;
    const double width = std::min(std::max(numberWidth, d), block.headerWidth);
    for (const DayMark &mark : mondays(block.start, block.monthDays)) {
        const double centred = (mark.cell + 0.5) * d - width / 2;
        labels.append({mark.cell, mark.dayOfMonth, std::clamp(centred, 0.0, block.headerWidth - width), width});
    }
    return labels;
}

RowRange visibleRows(double top, double height, double rowsTop, double rowHeight, int rowCount)
{
    if (rowCount <= 0 || rowHeight <= 0)
        return {};
    if (height < 0)
        return {0, rowCount};
    const double from = (top - rowsTop) / rowHeight;
    const double to = (top + height - rowsTop) / rowHeight;
    const int first = std::clamp(int(std::floor(from)), 0, rowCount);
    const int end = std::clamp(int(std::ceil(to)), 0, rowCount);
    return {first, std::max(0, end - first)};
}

quint32 barColor(int row)
{
    static const std::array<quint32, 3> colours = {0xFF86B0AF, 0xFFAA302F, 0xFF325C98};
    return colours[std::size_t(floorMod(row, 3))];
}

LabelGradient labelGradient(int row)
{
    switch (floorMod(row, 3)) {
    case 0:
        return {QStringLiteral("orangeGradient"), 0xFFE5AA00, 0xFFE08100};
    case 1:
        return {QStringLiteral("purpleGradient"), 0xFF6D6AB0, 0xFF67588F};
    default:
        return {QStringLiteral("pinkGradient"), 0xFFCF87AF, 0xFFE16D9E};
    }
}

} // namespace orbel::gantt
