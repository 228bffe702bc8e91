#pragma once

#include "model/gantt_event.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace orbel::gantt {

// The chart is a calendar of blocks of 31 days; block k begins 31 k days after the first day.
inline constexpr int kBlockDays = 31;
inline constexpr int kDefaultLongestSpanDays = 365;
inline constexpr double kMonthHeaderHeight = 30;

// What a page shows at one zoom value. The day width and the day number size are those of a page
// about 1,300 wide, which the zoom values were drawn for; a page of another width scales its days
// to fill it (see pageLayout) and draws the numbers no larger (see dayNumberSize).
struct Zoom {
    int value = 12;
    QString label; // under the slider
    int blocksPerPage = 12;
    int pageStride = 2; // page p starts at block pageStride * p
    double dayWidth = 3.5;
    int dayNumberSize = 8;
};

// The zoom values 1, 5 and 9 have rows of their own; any other value reads as 12.
Zoom zoomFor(int value);
// The four slider stops in order (1, 5, 9, 12).
QList<Zoom> zoomStops();
// The slider runs from 1 to 12 in three equal steps: 1, 4.67, 8.33, 12.
inline constexpr double kSliderMinimum = 1;
inline constexpr double kSliderMaximum = 12;
inline constexpr int kSliderSteps = 3;
double sliderStop(int index);
// The zoom value a slider position sets: the position rounded up, within 1..12.
int zoomForSliderValue(double position);
// The stop next to a zoom value's own: zooming in (`in`) goes to the stop of fewer blocks a page
// (towards 1), out towards 12; at either end the value stays.
int zoomStepFrom(int value, bool in);

// The number of pages: the longest span in days over 31, rounded up (365 days give 12).
int pageCount(int longestSpanDays = kDefaultLongestSpanDays);
// Turning wraps around: after the last page comes the first, before the first the last.
int nextPage(int page, int count);
int previousPage(int page, int count);

// The blocks page `page` shows, left to right.
QList<int> pageBlocks(int page, const Zoom &zoom);
QDate blockStart(QDate firstDay, int block);
// The days of the calendar month in which the block begins: the block's header shows that many.
int blockMonthDays(QDate blockStart);
// "JAN" .. "DEC" for the month of `date`.
QString monthLabel(QDate date);

struct DayMark {
    int cell = 0; // cell index within the block
    int dayOfMonth = 0;
    friend bool operator==(const DayMark &, const DayMark &) = default;
};
// The Mondays among the first `cells` days of a block (the header numbers them, rows draw their
// side lines).
QList<DayMark> mondays(QDate blockStart, int cells);

// A run of cells within a block's 31 cells; empty when count is 0.
struct CellRange {
    int first = 0;
    int count = 0;
    bool isEmpty() const { return count <= 0; }
    friend bool operator==(const CellRange &, const CellRange &) = default;
};
// The cells of a block's row that an event fills: its inclusive start S for the chart's first day
// and, unless S is the day of its exclusive end E, every day after S and before E. Cell i stands
// for the calendar day i days after the block's start.
CellRange filledCells(const GanttAbsoluteEvent &event, const QDateTime &firstDay, QDate blockStart);

// Where a block of a page draws, in page coordinates. The blocks share the page equally and
// their 31 days fill each share exactly, so every day of the page is on it and each block ends
// where the next begins.
struct BlockLayout {
    int block = 0;
    QDate start;
    int monthDays = 31;
    double x = 0;           // left edge of its share of the page
    double share = 0;       // its share of the page width
    double dayWidth = 0;    // the share over 31
    double headerWidth = 0; // month and day headers: monthDays cells
    double rowWidth = 0;    // event rows: 31 cells, the whole share
};
QList<BlockLayout> pageLayout(int page, const Zoom &zoom, QDate firstDay, double pageWidth);

// Room kept clear between two day numbers.
inline constexpr double kDayNumberGap = 1;
// The day number size for days `dayWidth` wide: the zoom's size, or the largest smaller one at
// which the widest number (`widestNumber` gives its width at a pixel size) keeps clear of its
// neighbours in the boxes of dayLabels; 0 when not even size 1 does.
int dayNumberSize(const Zoom &zoom, double dayWidth, const std::function<double(int pixelSize)> &widestNumber);

// The box of one Monday number in a block's day header, in block coordinates: `numberWidth`
// wide (at least its cell), centred on its cell and moved inwards where it would stick out of
// the header.
struct DayLabel {
    int cell = 0;
    int dayOfMonth = 0;
    double x = 0;
    double width = 0;
};
QList<DayLabel> dayLabels(const BlockLayout &block, double numberWidth);

// The rows that meet a viewport [top, top + height) when row 0 begins at rowsTop; a negative
// height stands for a viewport that shows every row.
struct RowRange {
    int first = 0;
    int count = 0;
    friend bool operator==(const RowRange &, const RowRange &) = default;
};
RowRange visibleRows(double top, double height, double rowsTop, double rowHeight, int rowCount);

// Colours by row index, ARGB.
quint32 barColor(int row);
struct LabelGradient {
    QString name;
    quint32 from = 0; // left
    quint32 to = 0;   // right
    friend bool operator==(const LabelGradient &, const LabelGradient &) = default;
};
LabelGradient labelGradient(int row);

} // namespace orbel::gantt
