// The chart's pages at the window widths people use: each block's 31 days fill its share of the
// page exactly, the blocks tile the page, and the Monday numbers keep clear of each other, in the
// face and at the sizes the day header draws them.

#include "model/gantt_geometry.h"
#include "ui/fonts.h"
#include "ui/gantt/gantt_chart_state.h"
#include "ui/text_fit.h"

#include <QGuiApplication>
#include <QTest>

#include <algorithm>

using namespace orbel;
using namespace orbel::gantt;

namespace {

constexpr double kTolerance = 1e-6;

// The page area of the timeline's chart: the window less the screen's padding (100 left, 200
// right), the two arrows (50 each) and the label column (a tenth of the window).
double timelinePageWidth(double windowWidth)
{
    return windowWidth - 100 - 200 - 2 * 50 - windowWidth * 0.1;
}

// First days whose blocks begin in months of 28 to 31 days, on a Monday (a number in the first
// cell) and on a Saturday of a 31-day month (a Monday in the last cell).
const QList<QDate> kFirstDays = {QDate(2024, 2, 1), QDate(2024, 4, 1), QDate(2023, 12, 30), QDate(2025, 2, 26)};

struct Box {
    double left = 0;
    double right = 0;
    QString text;
    int size = 0;
};

QString describe(int windowWidth, int zoom, QDate firstDay, int page)
{
    return QStringLiteral("window %1, zoom %2, first day %3, page %4")
        .arg(windowWidth)
        .arg(zoom)
        .arg(firstDay.toString(Qt::ISODate))
        .arg(page);
}

} // namespace

class TestGanttPageFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyDayOnItsPage_data();
    void everyDayOnItsPage();
    void theLookAtAboutThirteenHundred_data();
    void theLookAtAboutThirteenHundred();
    void numberSizeShrinksOnlyAsFarAsNeeded();
};

void TestGanttPageFit::initTestCase()
{
    QVERIFY(loadEmbeddedFonts().contains(QStringLiteral("Comfortaa"), Qt::CaseInsensitive));
}

void TestGanttPageFit::everyDayOnItsPage_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("zoom");
    for (int width : {1024, 1280, 1366, 1600, 1920, 2560}) {
        for (const Zoom &zoom : zoomStops())
            QTest::addRow("%d wide, zoom %s", width, qPrintable(zoom.label)) << width << zoom.value;
    }
}

void TestGanttPageFit::everyDayOnItsPage()
{
    QFETCH(int, windowWidth);
    QFETCH(int, zoom);
    const double pageWidth = timelinePageWidth(windowWidth);
    GanttChartState chart;
    chart.setSliderValue(zoom);
    QCOMPARE(chart.zoom(), zoom);

    for (const QDate &firstDay : kFirstDays) {
        chart.setFirstDay(firstDay.startOfDay());
        for (int page = 0; page < chart.pageCount(); ++page) {
            const QString where = describe(windowWidth, zoom, firstDay, page);
            const QList<BlockLayout> blocks = pageLayout(page, chart.zoomLevel(), firstDay, pageWidth);
            QCOMPARE(blocks.size(), chart.blocksPerPage());

            // The blocks tile the page: each begins where the one before ends, the first at the
            // page's start, the last ending at its end; each block's 31 cells tile its share.
            double edge = 0;
            for (const BlockLayout &b : blocks) {
                QVERIFY2(qAbs(b.x - edge) < kTolerance, qPrintable(where + ": a gap or an overlap before a block"));
                QVERIFY2(qAbs(b.rowWidth - b.share) < kTolerance, qPrintable(where));
                for (int cell = 0; cell < kBlockDays; ++cell) {
                    const double left = b.x + cell * b.dayWidth;
                    const double right = left + b.dayWidth;
                    QVERIFY2(
                        left >= b.x - kTolerance && right <= b.x + b.share + kTolerance,
                        qPrintable(where
                                   + QStringLiteral(": day %1 of block %2 leaves its share").arg(cell).arg(b.block)));
                    QVERIFY2(
                        left >= -kTolerance && right <= pageWidth + kTolerance,
                        qPrintable(where
                                   + QStringLiteral(": day %1 of block %2 is off the page").arg(cell).arg(b.block)));
                }
                QVERIFY2(qAbs(b.x + kBlockDays * b.dayWidth - (b.x + b.share)) < kTolerance,
                         qPrintable(where + ": the days do not fill the share"));
                QVERIFY2(qAbs(b.headerWidth - b.monthDays * b.dayWidth) < kTolerance, qPrintable(where));
                edge = b.x + b.share;
            }
            QVERIFY2(qAbs(edge - pageWidth) < kTolerance,
                     qPrintable(where + ": the blocks do not reach the page's end"));

            // The Monday numbers, as the page's headers place them, in page coordinates.
            const QVariantList headers = chart.headerTexts(page, pageWidth);
            QCOMPARE(headers.size(), blocks.size());
            QList<Box> boxes;
            for (qsizetype i = 0; i < headers.size(); ++i) {
                const QVariantMap header = headers[i].toMap();
                const BlockLayout &b = blocks[i];
                QCOMPARE(header.value("x").toDouble(), b.x);
                const QVariantList days = header.value("days").toList();
                const QList<DayMark> marks = mondays(b.start, b.monthDays);
                QVERIFY2(days.size() == marks.size(), qPrintable(where + ": a Monday without its number"));
                for (qsizetype m = 0; m < days.size(); ++m) {
                    const QVariantMap day = days[m].toMap();
                    Box box{b.x + day.value("x").toDouble(), 0, day.value("text").toString(),
                            day.value("size").toInt()};
                    box.right = box.left + day.value("width").toDouble();
                    QCOMPARE(box.text, QString::number(marks[m].dayOfMonth));
                    QVERIFY2(box.size > 0, qPrintable(where + ": no size for the day numbers"));
                    const double cellMiddle = b.x + (marks[m].cell + 0.5) * b.dayWidth;
                    QVERIFY2(box.left <= cellMiddle && cellMiddle <= box.right,
                             qPrintable(where + ": " + box.text + " is not over its day"));
                    QVERIFY2(box.left >= b.x - kTolerance && box.right <= b.x + b.headerWidth + kTolerance,
                             qPrintable(where + ": " + box.text + " sticks out of its block's header"));
                    const double textWidth =
                        naturalBlock(fontFamilyFor(QStringLiteral("Comfortaa"), 600), 600, 0, box.size, box.text)
                            .widest;
                    QVERIFY2(textWidth <= box.right - box.left + kTolerance,
                             qPrintable(where + ": " + box.text + " is wider than its box"));
                    boxes.append(box);
                }
            }
            std::sort(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) { return a.left < b.left; });
            for (qsizetype k = 1; k < boxes.size(); ++k) {
                QVERIFY2(
                    boxes[k].left - boxes[k - 1].right >= kDayNumberGap - kTolerance,
                    qPrintable(where
                               + QStringLiteral(": \"%1\" runs into \"%2\"").arg(boxes[k - 1].text, boxes[k].text)));
            }
        }
    }
}

void TestGanttPageFit::theLookAtAboutThirteenHundred_data()
{
    QTest::addColumn<int>("zoom");
    for (const Zoom &zoom : zoomStops())
        QTest::addRow("zoom %s", qPrintable(zoom.label)) << zoom.value;
}

void TestGanttPageFit::theLookAtAboutThirteenHundred()
{
    // The day widths of the zoom table make 31 days of every zoom fill a page of 1302 to 1333:
    // there the days keep about their width and the numbers their size.
    QFETCH(int, zoom);
    GanttChartState chart;
    chart.setSliderValue(zoom);
    const QDate firstDay(2024, 3, 1);
    chart.setFirstDay(firstDay.startOfDay());
    const Zoom level = zoomFor(zoom);
    for (double pageWidth : {1302.0, 1333.0}) {
        const QList<BlockLayout> blocks = pageLayout(0, level, firstDay, pageWidth);
        QVERIFY(qAbs(blocks.first().dayWidth - level.dayWidth) / level.dayWidth < 0.025);
        const QVariantList headers = chart.headerTexts(0, pageWidth);
        const QVariantList days = headers.first().toMap().value("days").toList();
        QVERIFY(!days.isEmpty());
        QCOMPARE(days.first().toMap().value("size").toInt(), level.dayNumberSize);
    }
    if (level.blocksPerPage >= 6) {
        // 12 and 6 blocks of 31 days at 3.5 and 7 are 1302 wide.
        QCOMPARE(pageLayout(0, level, firstDay, 1302).first().dayWidth, level.dayWidth);
    }
}

void TestGanttPageFit::numberSizeShrinksOnlyAsFarAsNeeded()
{
    // Numbers as wide as 1.2 times their size: the size is the largest, up to the zoom's own, at
    // which the boxes of a header whose first and last cells are Mondays keep the gap.
    const auto proportional = [](int size) { return 1.2 * size; };
    const auto narrowestGap = [&](double d, int size) {
        // 2 March 2024: 31 cells, Mondays in cells 2 to 30; 1 April 2024: Mondays from cell 0.
        double narrowest = 1e9;
        for (const QDate &start : {QDate(2024, 3, 2), QDate(2024, 4, 1)}) {
            const BlockLayout block{0, start, start.daysInMonth(), 0, 31 * d, d, start.daysInMonth() * d, 31 * d};
            const QList<DayLabel> labels = dayLabels(block, proportional(size));
            for (qsizetype k = 1; k < labels.size(); ++k)
                narrowest = std::min(narrowest, labels[k].x - (labels[k - 1].x + labels[k - 1].width));
        }
        return narrowest;
    };
    const Zoom twelve = zoomFor(12);
    QCOMPARE(dayNumberSize(twelve, 3.5, proportional), 8);
    QCOMPARE(dayNumberSize(twelve, 50, proportional), 8);
    for (double d : {0.8, 1.0, 1.4, 2.0}) {
        const int size = dayNumberSize(twelve, d, proportional);
        const QString at = QStringLiteral("size %1 for days %2 wide").arg(size).arg(d);
        QVERIFY2(size > 0 && size < twelve.dayNumberSize, qPrintable(at));
        QVERIFY2(narrowestGap(d, size) >= kDayNumberGap - kTolerance, qPrintable(at + " collides"));
        QVERIFY2(narrowestGap(d, size + 1) < kDayNumberGap, qPrintable(at + " could be larger"));
    }
    // Days too narrow for any size leave the numbers out.
    QCOMPARE(dayNumberSize(twelve, 0.3, proportional), 0);

    // A number in a header's first or last cell is moved inwards, not cut.
    const BlockLayout april{0, QDate(2024, 4, 1), 30, 0, 31, 1, 30, 31};
    const QList<DayLabel> fromMonday = dayLabels(april, 4);
    QCOMPARE(fromMonday.first().cell, 0);
    QCOMPARE(fromMonday.first().x, 0.0);
    QCOMPARE(fromMonday.first().width, 4.0);
    QCOMPARE(fromMonday[1].x, 7.5 - 2);
    const BlockLayout march{0, QDate(2024, 3, 2), 31, 0, 31, 1, 31, 31};
    QCOMPARE(dayLabels(march, 4).last().cell, 30);
    QCOMPARE(dayLabels(march, 4).last().x, 31.0 - 4);
    // A number narrower than its cell gets the cell.
    QCOMPARE(dayLabels(march, 0.5).first().width, 1.0);
    QCOMPARE(dayLabels(march, 0.5).first().x, 2.0);
}

QTEST_MAIN(TestGanttPageFit)
#include "test_gantt_page_fit.moc"
