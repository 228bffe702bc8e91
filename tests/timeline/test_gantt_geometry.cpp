#include "model/gantt_geometry.h"

#include <QTest>

using namespace orbel;
using namespace orbel::gantt;

Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QList<orbel::gantt::DayMark>)

namespace {

QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

} // namespace

class TestGanttGeometry : public QObject {
    Q_OBJECT
private slots:
    void derivedDates();
    void filledCells_data();
    void filledCells();
    void pageBlocks_data();
    void pageBlocks();
    void turningWrapsAround();
    void zoomTable_data();
    void zoomTable();
    void sliderPositions_data();
    void sliderPositions();
    void zoomSteps_data();
    void zoomSteps();
    void coloursByRow_data();
    void coloursByRow();
    void blockMonths_data();
    void blockMonths();
    void pageLayoutKeepsBlocksInTheirShare();
    void visibleRows_data();
    void visibleRows();
};

void TestGanttGeometry::derivedDates()
{
    const GanttAbsoluteEvent event{day(2024, 3, 1), day(2024, 3, 31), "x"};
    QCOMPARE(event.getStartDateInclusive(day(2024, 2, 1)), day(2024, 3, 1));
    QCOMPARE(event.getStartDateInclusive(day(2024, 3, 5)), day(2024, 3, 5));
    // The day after the end crosses into the next month.
    QCOMPARE(event.getEndDateExeclusive(), day(2024, 4, 1));
}

void TestGanttGeometry::filledCells_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("firstDay");
    QTest::addColumn<QDate>("blockStart");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");

    const QDateTime march1 = day(2024, 3, 1);
    QTest::newRow("1 to 3 March fills 1, 2 and 3 March")
        << march1 << day(2024, 3, 3) << march1 << QDate(2024, 3, 1) << 0 << 3;
    QTest::newRow("same day fills that day")
        << day(2024, 3, 5) << day(2024, 3, 5) << march1 << QDate(2024, 3, 1) << 4 << 1;
    QTest::newRow("end two days before start fills the start day only")
        << day(2024, 3, 10) << day(2024, 3, 8) << march1 << QDate(2024, 3, 1) << 9 << 1;
    QTest::newRow("end one day before start fills nothing")
        << day(2024, 3, 10) << day(2024, 3, 9) << march1 << QDate(2024, 3, 1) << 0 << 0;
    QTest::newRow("tail of a block") << day(2024, 3, 30) << day(2024, 4, 4) << march1 << QDate(2024, 3, 1) << 29 << 2;
    QTest::newRow("head of the next block")
        << day(2024, 3, 30) << day(2024, 4, 4) << march1 << QDate(2024, 4, 1) << 0 << 4;
    QTest::newRow("a block the event misses")
        << day(2024, 3, 2) << day(2024, 3, 4) << march1 << QDate(2024, 4, 1) << 0 << 0;
    QTest::newRow("start before the first day counts from the first day")
        << day(2024, 2, 20) << day(2024, 3, 2) << march1 << QDate(2024, 3, 1) << 0 << 2;
    QTest::newRow("longer than a block fills all 31 cells")
        << march1 << day(2024, 6, 1) << march1 << QDate(2024, 4, 1) << 0 << 31;
}

void TestGanttGeometry::filledCells()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, firstDay);
    QFETCH(QDate, blockStart);
    QFETCH(int, first);
    QFETCH(int, count);
    const CellRange cells = gantt::filledCells({start, end, "task"}, firstDay, blockStart);
    QCOMPARE(cells.count, count);
    if (count > 0)
        QCOMPARE(cells.first, first);
}

void TestGanttGeometry::pageBlocks_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("blocks");
    QTest::newRow("zoom 5, page 0") << 5 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("zoom 5, page 1 overlaps page 0") << 5 << 1 << QList<int>{2, 3, 4};
    QTest::newRow("zoom 1, page 3") << 1 << 3 << QList<int>{3};
    QTest::newRow("zoom 9, page 1") << 9 << 1 << QList<int>{2, 3, 4, 5, 6, 7};
    QTest::newRow("zoom 12, page 0") << 12 << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("zoom 12, page 11") << 12 << 11 << QList<int>{22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
}

void TestGanttGeometry::pageBlocks()
{
    QFETCH(int, zoom);
    QFETCH(int, page);
    QFETCH(QList<int>, blocks);
    QCOMPARE(gantt::pageBlocks(page, zoomFor(zoom)), blocks);
}

void TestGanttGeometry::turningWrapsAround()
{
    QCOMPARE(pageCount(), 12);
    QCOMPARE(pageCount(31), 1);
    QCOMPARE(pageCount(32), 2);
    QCOMPARE(previousPage(0, 12), 11);
    QCOMPARE(nextPage(11, 12), 0);
    QCOMPARE(nextPage(3, 12), 4);
    QCOMPARE(previousPage(4, 12), 3);
}

void TestGanttGeometry::zoomTable_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shownValue");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("blocksPerPage");
    QTest::addColumn<int>("secondPageFirstBlock");
    QTest::addColumn<double>("dayWidth");
    QTest::addColumn<int>("dayNumberSize");
    QTest::newRow("1") << 1 << 1 << "1" << 1 << 1 << 43.0 << 14;
    QTest::newRow("5") << 5 << 5 << "3" << 3 << 2 << 14.3 << 11;
    QTest::newRow("9") << 9 << 9 << "6" << 6 << 2 << 7.0 << 8;
    QTest::newRow("12") << 12 << 12 << "12" << 12 << 2 << 3.5 << 8;
    QTest::newRow("any other value reads as 12") << 7 << 12 << "12" << 12 << 2 << 3.5 << 8;
}

void TestGanttGeometry::zoomTable()
{
    QFETCH(int, value);
    QFETCH(int, shownValue);
    QFETCH(QString, label);
    QFETCH(int, blocksPerPage);
    QFETCH(int, secondPageFirstBlock);
    QFETCH(double, dayWidth);
    QFETCH(int, dayNumberSize);
    const Zoom zoom = zoomFor(value);
    QCOMPARE(zoom.value, shownValue);
    QCOMPARE(zoom.label, label);
    QCOMPARE(zoom.blocksPerPage, blocksPerPage);
    QCOMPARE(gantt::pageBlocks(1, zoom).first(), secondPageFirstBlock);
    QCOMPARE(zoom.dayWidth, dayWidth);
    QCOMPARE(zoom.dayNumberSize, dayNumberSize);
}

void TestGanttGeometry::sliderPositions_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("zoom");
    QTest::newRow("first stop") << sliderStop(0) << 1;
    QTest::newRow("second stop") << sliderStop(1) << 5;
    QTest::newRow("second stop as shown, 4.67") << 4.67 << 5;
    QTest::newRow("third stop") << sliderStop(2) << 9;
    QTest::newRow("third stop as shown, 8.33") << 8.33 << 9;
    QTest::newRow("last stop") << sliderStop(3) << 12;
    QTest::newRow("below the track") << 0.2 << 1;
}

void TestGanttGeometry::sliderPositions()
{
    QFETCH(double, position);
    QFETCH(int, zoom);
    QCOMPARE(zoomForSliderValue(position), zoom);
}

void TestGanttGeometry::zoomSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("next");
    QTest::newRow("12 in") << 12 << true << 9;
    QTest::newRow("9 in") << 9 << true << 5;
    QTest::newRow("5 in") << 5 << true << 1;
    QTest::newRow("1 in stays") << 1 << true << 1;
    QTest::newRow("1 out") << 1 << false << 5;
    QTest::newRow("5 out") << 5 << false << 9;
    QTest::newRow("9 out") << 9 << false << 12;
    QTest::newRow("12 out stays") << 12 << false << 12;
    // A value between the stops reads as 12, as the chart shows it.
    QTest::newRow("7 reads as 12, in") << 7 << true << 9;
    QTest::newRow("7 reads as 12, out") << 7 << false << 12;
}

void TestGanttGeometry::zoomSteps()
{
    QFETCH(int, value);
    QFETCH(bool, in);
    QFETCH(int, next);
    QCOMPARE(zoomStepFrom(value, in), next);
}

void TestGanttGeometry::coloursByRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<quint32>("bar");
    QTest::addColumn<QString>("gradient");
    QTest::addColumn<quint32>("from");
    QTest::addColumn<quint32>("to");
    // Rows counted from 0: the first, fourth and seventh rows are 0, 3 and 6.
    for (int row : {0, 3, 6})
        QTest::addRow("row %d", row) << row << quint32(0xFF86B0AF) << "orangeGradient" << quint32(0xFFE5AA00)
                                     << quint32(0xFFE08100);
    for (int row : {1, 4})
        QTest::addRow("row %d", row) << row << quint32(0xFFAA302F) << "purpleGradient" << quint32(0xFF6D6AB0)
                                     << quint32(0xFF67588F);
    for (int row : {2, 5})
        QTest::addRow("row %d", row) << row << quint32(0xFF325C98) << "pinkGradient" << quint32(0xFFCF87AF)
                                     << quint32(0xFFE16D9E);
}

void TestGanttGeometry::coloursByRow()
{
    QFETCH(int, row);
    QFETCH(quint32, bar);
    QFETCH(QString, gradient);
    QFETCH(quint32, from);
    QFETCH(quint32, to);
    QCOMPARE(barColor(row), bar);
    QCOMPARE(labelGradient(row), (LabelGradient{gradient, from, to}));
}

void TestGanttGeometry::blockMonths_data()
{
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<int>("block");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("monthDays");
    QTest::addColumn<QList<DayMark>>("mondays");
    QTest::newRow("February of a leap year") << QDate(2024, 2, 1) << 0 << QDate(2024, 2, 1) << "FEB" << 29
                                             << QList<DayMark>{{4, 5}, {11, 12}, {18, 19}, {25, 26}};
    // A block that begins mid-month numbers the Mondays it shows, into the next month.
    QTest::newRow("from 15 February, 28 days") << QDate(2023, 2, 15) << 0 << QDate(2023, 2, 15) << "FEB" << 28
                                               << QList<DayMark>{{5, 20}, {12, 27}, {19, 6}, {26, 13}};
    QTest::newRow("block 2 begins 62 days later") << QDate(2024, 1, 1) << 2 << QDate(2024, 3, 3) << "MAR" << 31
                                                  << QList<DayMark>{{1, 4}, {8, 11}, {15, 18}, {22, 25}, {29, 1}};
    QTest::newRow("starting on a Monday") << QDate(2024, 4, 1) << 0 << QDate(2024, 4, 1) << "APR" << 30
                                          << QList<DayMark>{{0, 1}, {7, 8}, {14, 15}, {21, 22}, {28, 29}};
    QTest::newRow("December into the next year") << QDate(2023, 11, 20) << 1 << QDate(2023, 12, 21) << "DEC" << 31
                                                 << QList<DayMark>{{4, 25}, {11, 1}, {18, 8}, {25, 15}};
}

void TestGanttGeometry::blockMonths()
{
    QFETCH(QDate, firstDay);
    QFETCH(int, block);
    QFETCH(QDate, start);
    QFETCH(QString, month);
    QFETCH(int, monthDays);
    QFETCH(QList<DayMark>, mondays);
    const QDate begins = blockStart(firstDay, block);
    QCOMPARE(begins, start);
    QCOMPARE(monthLabel(begins), month);
    QCOMPARE(blockMonthDays(begins), monthDays);
    QCOMPARE(gantt::mondays(begins, monthDays), mondays);
}

void TestGanttGeometry::pageLayoutKeepsBlocksInTheirShare()
{
    // Twelve blocks on a page 1302 wide: 108.5 each, just the 31 days at 3.5.
    const QList<BlockLayout> wide = pageLayout(0, zoomFor(12), QDate(2024, 2, 1), 1302);
    QCOMPARE(wide.size(), 12);
    QCOMPARE(wide[1].x, 108.5);
    QCOMPARE(wide[0].dayWidth, 3.5);
    QCOMPARE(wide[0].headerWidth, 29 * 3.5);
    QCOMPARE(wide[0].rowWidth, 31 * 3.5);
    QCOMPARE(wide[1].start, QDate(2024, 3, 3));
    // One block on a page 620 wide: its 31 days narrow to 20 each, so the whole block shows.
    const QList<BlockLayout> narrow = pageLayout(2, zoomFor(1), QDate(2024, 2, 1), 620);
    QCOMPARE(narrow.size(), 1);
    QCOMPARE(narrow[0].block, 2);
    QCOMPARE(narrow[0].x, 0.0);
    QCOMPARE(narrow[0].dayWidth, 20.0);
    QCOMPARE(narrow[0].headerWidth, 30 * 20.0); // block 2 begins on 3 April
    QCOMPARE(narrow[0].rowWidth, 620.0);
}

void TestGanttGeometry::visibleRows_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // Rows of 50 begin at 100.
    QTest::newRow("whole view") << 0.0 << -1.0 << 2000 << 0 << 2000;
    QTest::newRow("headers only") << 0.0 << 100.0 << 2000 << 0 << 0;
    QTest::newRow("first rows") << 0.0 << 200.0 << 2000 << 0 << 2;
    QTest::newRow("partly shown rows count") << 1020.0 << 100.0 << 2000 << 18 << 3;
    QTest::newRow("past the last row") << 5000.0 << 400.0 << 10 << 10 << 0;
    QTest::newRow("no rows") << 0.0 << 400.0 << 0 << 0 << 0;
}

void TestGanttGeometry::visibleRows()
{
    QFETCH(double, top);
    QFETCH(double, height);
    QFETCH(int, rowCount);
    QFETCH(int, first);
    QFETCH(int, count);
    QCOMPARE(gantt::visibleRows(top, height, 100, 50, rowCount), (RowRange{first, count}));
}

QTEST_APPLESS_MAIN(TestGanttGeometry)
#include "test_gantt_geometry.moc"
