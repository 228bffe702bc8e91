#include "model/recent_tiles.h"

#include <QTest>

#include <array>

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
