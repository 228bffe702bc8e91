#include "model/recent_tiles.h"

#include <QTest>

#include <array>
#include <cmath>

using namespace orbel;

namespace {

// The home screen's table as written: one row per count of entries (5 stands for 5 or more),
// one column per width range, widest first.
constexpr std::array<std::array<int, 7>, 5> kTable = {{
    // >2200 1800-2200 1500-1800 1200-1500 800-1200 600-800 <=600
    {1, 1, 1, 1, 1, 1, 0}, // 1 entry
    {2, 2, 2, 2, 2, 1, 0}, // 2
    {3, 3, 3, 2, 2, 1, 0}, // 3
    {4, 4, 4, 3, 2, 1, 0}, // 4
    {5, 4, 3, 3, 2, 1, 0}, // 5 or more
}};

// Each range includes its upper bound and excludes its lower one.
int column(double width)
{
    if (width > 2200)
        return 0;
    if (width > 1800)
        return 1;
    if (width > 1500)
        return 2;
    if (width > 1200)
        return 3;
    if (width > 800)
        return 4;
    if (width > 600)
        return 5;
    return 6;
}

} // namespace

class TestRecentTiles : public QObject {
    Q_OBJECT
private slots:
    // Every count against every boundary and its neighbours, and a width inside each range.
    void itemCountFollowsTheTable_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("tiles");
        const double widths[] = {0,    300,  599,  600,  601,  700,  799,  800,   801,   1000,
                                 1199, 1200, 1201, 1300, 1499, 1500, 1501, 1600,  1799,  1800,
                                 1801, 2000, 2199, 2200, 2201, 2300, 3840, 600.5, 2200.5};
        for (int entries : {1, 2, 3, 4, 5, 6, 7, 40}) {
            for (double width : widths) {
                const int tiles = kTable[std::min(entries, 5) - 1][column(width)];
                QTest::addRow("n=%d W=%g", entries, width) << entries << width << tiles;
            }
        }
    }
    void itemCountFollowsTheTable()
    {
        QFETCH(int, entries);
        QFETCH(double, width);
        QFETCH(int, tiles);
        QCOMPARE(orbel::itemCount(entries, width), tiles);
    }

    // The cases the home screen is known by, stated on their own.
    void knownScreens_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("tiles");
        QTest::newRow("3 entries at 1300") << 3 << 1300.0 << 2;
        QTest::newRow("3 entries at 1501") << 3 << 1501.0 << 3;
        QTest::newRow("5 entries at 1000: entries 3 to 5 unreachable") << 5 << 1000.0 << 2;
        QTest::newRow("6 entries at 2300") << 6 << 2300.0 << 5;
        QTest::newRow("no entries") << 0 << 2300.0 << 0;
    }
    void knownScreens()
    {
        QFETCH(int, entries);
        QFETCH(double, width);
        QFETCH(int, tiles);
        QCOMPARE(orbel::itemCount(entries, width), tiles);
    }

    // As many columns as fit, so no cell is wider than 200 and none needlessly narrow.
    // The strip keeps 55% of the screen where its tiles fit whole; otherwise its last tile is
    // never cut: it widens within the band beside "See all", or holds only whole tiles.
    void stripWidth_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("width");
        QTest::newRow("5 of 6 at 2300: widened to 5 whole tiles") << 6 << 2300.0 << 1310.0;
        QTest::newRow("4 of 6 at 1920: 55%") << 6 << 1920.0 << 1056.0;
        QTest::newRow("3 of 6 at 1600: 55%") << 6 << 1600.0 << 880.0;
        QTest::newRow("3 of 6 at 1366: widened to 3 whole tiles") << 6 << 1366.0 << 780.0;
        QTest::newRow("3 of 6 at 1280") << 6 << 1280.0 << 780.0;
        QTest::newRow("3 of 5 at 1201, no See all") << 5 << 1201.0 << 780.0;
        QTest::newRow("2 of 6 at 1000: 55%") << 6 << 1000.0 << 550.0;
        QTest::newRow("2 of 6 at 850: widened") << 6 << 850.0 << 515.0;
        QTest::newRow("2 of 6 at 801: no room beside See all, one whole tile") << 6 << 801.0 << 250.0;
        QTest::newRow("2 of 5 at 801: room without See all") << 5 << 801.0 << 515.0;
        QTest::newRow("1 at 601") << 1 << 601.0 << 330.55;
        QTest::newRow("none at 600") << 6 << 600.0 << 330.0;
        QTest::newRow("none below 600") << 6 << 599.0 << 0.0;
    }
    void stripWidth()
    {
        QFETCH(int, entries);
        QFETCH(double, screenWidth);
        QFETCH(double, width);
        const int tiles = itemCount(entries, screenWidth);
        const double strip = orbel::stripWidth(tiles, screenWidth, showsSeeAll(entries));
        QCOMPARE(strip, width);
        if (strip == 0)
            return;
        // Whatever the width, the tiles in view end whole: the strip is 55% or a whole number of tiles.
        const double step = kStripTile + kStripSpacing;
        const double tilesInView = (strip + kStripSpacing) / step;
        QVERIFY2(strip == screenWidth * 0.55 ? tiles * step - kStripSpacing <= strip + 0.001
                                             : qFuzzyCompare(tilesInView, std::round(tilesInView)),
                 qPrintable(QString::number(tilesInView)));
        // And the strip with "See all" stays inside the band.
        if (tiles > 0)
            QVERIFY(strip + (showsSeeAll(entries) ? kSeeAllTile + kStripSpacing : 0) <= screenWidth * 0.9);
    }

    void gridCells_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("extent");
        QTest::newRow("narrower than one cell") << 150.0 << 1 << 150.0;
        QTest::newRow("exactly one cell") << 200.0 << 1 << 200.0;
        QTest::newRow("just over one cell") << 201.0 << 2 << 85.5;
        QTest::newRow("exactly two cells and a gap") << 430.0 << 2 << 200.0;
        QTest::newRow("1260 wide") << 1260.0 << 6 << 185.0;
        QTest::newRow("nothing") << 0.0 << 1 << 0.0;
    }
    void gridCells()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, extent);
        const auto grid = orbel::projectGrid(width);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.extent, extent);
        QVERIFY(grid.extent <= orbel::kGridMaxCell);
    }

    void seeAllFromSixEntries()
    {
        QVERIFY(!orbel::showsSeeAll(0));
        QVERIFY(!orbel::showsSeeAll(5));
        QVERIFY(orbel::showsSeeAll(6));
        QVERIFY(orbel::showsSeeAll(100));
    }
};

QTEST_APPLESS_MAIN(TestRecentTiles)
#include "test_recent_tiles.moc"
