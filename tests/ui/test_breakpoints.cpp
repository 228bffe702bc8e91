#include "ui/breakpoints.h"

#include <QTest>

using orbel::layoutFor;

class TestBreakpoints : public QObject {
    Q_OBJECT
private slots:
    void table_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("scales");
        QTest::addColumn<double>("logical");

        QTest::newRow("400 below the smallest") << 400.0 << "" << true << 450.0;
        QTest::newRow("450 mobile") << 450.0 << "MOBILE" << false << 450.0;
        QTest::newRow("799 mobile") << 799.0 << "MOBILE" << false << 799.0;
        QTest::newRow("800 tablet") << 800.0 << "TABLET" << true << 800.0;
        QTest::newRow("900 tablet") << 900.0 << "TABLET" << true << 800.0;
        QTest::newRow("1000 tablet") << 1000.0 << "TABLET" << true << 1000.0;
        QTest::newRow("1199 tablet") << 1199.0 << "TABLET" << true << 1000.0;
        QTest::newRow("1200 desktop") << 1200.0 << "DESKTOP" << false << 1200.0;
        QTest::newRow("1500 desktop") << 1500.0 << "DESKTOP" << false << 1500.0;
        QTest::newRow("2459 desktop") << 2459.0 << "DESKTOP" << false << 2459.0;
        QTest::newRow("2460 4K") << 2460.0 << "4K" << true << 2460.0;
        QTest::newRow("3000 4K") << 3000.0 << "4K" << true << 2460.0;
    }
    void table()
    {
        QFETCH(double, window);
        QFETCH(QString, name);
        QFETCH(bool, scales);
        QFETCH(double, logical);
        const auto frame = layoutFor(window, 1000);
        QCOMPARE(frame.name, name);
        QCOMPARE(frame.scales, scales);
        QCOMPARE(frame.logicalWidth, logical);
        // The layout fills the window: scale maps the logical width onto the window width, and
        // the height follows the same proportion.
        QCOMPARE(frame.logicalWidth * frame.scale, window);
        QCOMPARE(frame.logicalHeight, 1000.0 * logical / window);
    }
};

QTEST_GUILESS_MAIN(TestBreakpoints)
#include "test_breakpoints.moc"
