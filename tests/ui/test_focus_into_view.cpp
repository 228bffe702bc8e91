#include "ui/focus_into_view.h"

#include <QTest>

// One axis of a scroll area whose view is 100 long and may start from 0 to 400, keeping 8 to spare.
class TestFocusIntoView : public QObject {
    Q_OBJECT
private slots:
    void scrollToShow_data()
    {
        QTest::addColumn<double>("viewStart");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("shown");
        QTest::newRow("already shown, it stays") << 50.0 << 80.0 << 20.0 << 50.0;
        QTest::newRow("shown without the margin, it moves by the margin") << 50.0 << 55.0 << 20.0 << 47.0;
        QTest::newRow("below the view, its end comes in") << 0.0 << 200.0 << 30.0 << 138.0;
        QTest::newRow("half below") << 0.0 << 90.0 << 30.0 << 28.0;
        QTest::newRow("above the view, its start comes in") << 300.0 << 100.0 << 30.0 << 92.0;
        QTest::newRow("half above") << 300.0 << 290.0 << 30.0 << 282.0;
        QTest::newRow("longer than the view, from its start") << 0.0 << 200.0 << 150.0 << 192.0;
        QTest::newRow("longer than the view and shown, from its start") << 190.0 << 150.0 << 150.0 << 142.0;
        QTest::newRow("at the top, never before the first start") << 40.0 << 2.0 << 20.0 << 0.0;
        QTest::newRow("at the bottom, never after the last start") << 0.0 << 490.0 << 10.0 << 400.0;
    }
    void scrollToShow()
    {
        QFETCH(double, viewStart);
        QFETCH(double, start);
        QFETCH(double, size);
        QFETCH(double, shown);
        QCOMPARE(orbel::scrollToShow(viewStart, 100, start, size, 0, 400, 8), shown);
    }

    void contentShorterThanTheView()
    {
        // The last start lies before the first: the view stays at the first.
        QCOMPARE(orbel::scrollToShow(0, 100, 60, 30, 0, -40, 8), 0.0);
        // A list whose content begins above zero (its origin) scrolls within origin..origin + room.
        QCOMPARE(orbel::scrollToShow(-50, 100, -120, 20, -200, 100, 8), -128.0);
    }
};

QTEST_GUILESS_MAIN(TestFocusIntoView)
#include "test_focus_into_view.moc"
