#include "ui/column_fit.h"

#include <QTest>

using orbel::ColumnFit;

class TestColumnFit : public QObject {
    Q_OBJECT
private slots:
    // A list between fixed parts: its preferred height while there is room, fewer rows on a
    // shorter column, and a scrolling column once even the fewest rows do not fit.
    void shares_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("fixed");
        QTest::addColumn<double>("preferred");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("list");
        QTest::addColumn<double>("content");
        QTest::addColumn<double>("spare");
        QTest::addColumn<bool>("scrolls");

        QTest::newRow("room to spare") << 1000.0 << 300.0 << 500.0 << 120.0 << 500.0 << 1000.0 << 200.0 << false;
        QTest::newRow("exactly fits") << 800.0 << 300.0 << 500.0 << 120.0 << 500.0 << 800.0 << 0.0 << false;
        QTest::newRow("list gives up rows") << 600.0 << 300.0 << 500.0 << 120.0 << 300.0 << 600.0 << 0.0 << false;
        QTest::newRow("fewest rows just fit") << 420.0 << 300.0 << 500.0 << 120.0 << 120.0 << 420.0 << 0.0 << false;
        QTest::newRow("column scrolls") << 350.0 << 300.0 << 500.0 << 120.0 << 120.0 << 420.0 << 0.0 << true;
        QTest::newRow("fixed parts alone too tall")
            << 200.0 << 300.0 << 500.0 << 120.0 << 120.0 << 420.0 << 0.0 << true;
        QTest::newRow("rounding is no scroll") << 419.7 << 300.0 << 500.0 << 120.0 << 120.0 << 419.7 << 0.0 << false;
        QTest::newRow("minimum above preferred") << 300.0 << 250.0 << 80.0 << 120.0 << 80.0 << 330.0 << 0.0 << true;
        QTest::newRow("no list") << 500.0 << 300.0 << 0.0 << 0.0 << 0.0 << 500.0 << 200.0 << false;
        QTest::newRow("no height yet") << 0.0 << 300.0 << 500.0 << 120.0 << 120.0 << 420.0 << 0.0 << true;
    }
    void shares()
    {
        QFETCH(double, available);
        QFETCH(double, fixed);
        QFETCH(double, preferred);
        QFETCH(double, minimum);
        QFETCH(double, list);
        QFETCH(double, content);
        QFETCH(double, spare);
        QFETCH(bool, scrolls);
        const ColumnFit fit = orbel::fitColumn(available, fixed, preferred, minimum);
        QCOMPARE(fit.listHeight, list);
        QCOMPARE(fit.contentHeight, content);
        QCOMPARE(fit.spare, spare);
        QCOMPARE(fit.scrolls, scrolls);
        // The parts and the gap always fill the content exactly.
        QCOMPARE(fixed + fit.listHeight + fit.spare, std::max(fit.contentHeight, fixed + fit.listHeight));
    }

    // A dialog box keeps its share of the screen, grows to its content, and stops at 90%.
    void dialogBoxes_data()
    {
        QTest::addColumn<double>("preferred");
        QTest::addColumn<double>("content");
        QTest::addColumn<double>("screen");
        QTest::addColumn<double>("height");
        QTest::newRow("content fits the share") << 480.0 << 300.0 << 1200.0 << 480.0;
        QTest::newRow("grows to its content") << 240.0 << 290.0 << 600.0 << 290.0;
        QTest::newRow("stops at 90%") << 200.0 << 600.0 << 500.0 << 450.0;
    }
    void dialogBoxes()
    {
        QFETCH(double, preferred);
        QFETCH(double, content);
        QFETCH(double, screen);
        QFETCH(double, height);
        QCOMPARE(orbel::dialogBoxHeight(preferred, content, screen), height);
    }

    // The dashboard's assets section (header 120, add button 56, shortcuts 163, a gap of 1% of
    // the screen; rows of 40) in the page below a 56-high app bar and in the start drawer.
    void assetsSection_data()
    {
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<double>("sectionHeight");
        QTest::addColumn<double>("list");
        QTest::addColumn<bool>("scrolls");
        const auto fixed = [](double screen) { return 120 + 56 + 163 + screen * 0.01; };
        // 65% of the screen fits from about 1160 up.
        QTest::newRow("panel 1200") << 1200.0 << 1144.0 << 780.0 << false;
        QTest::newRow("panel 1020") << 1020.0 << 964.0 << 964.0 - fixed(1020) << false;
        QTest::newRow("panel 768") << 768.0 << 712.0 << 712.0 - fixed(768) << false;
        QTest::newRow("drawer 600") << 600.0 << 600.0 << 600.0 - fixed(600) << false;
        // Three rows and the fixed parts need about 464.
        QTest::newRow("panel 500") << 500.0 << 444.0 << 120.0 << true;
        QTest::newRow("drawer 470") << 470.0 << 470.0 << 126.3 << false;
    }
    void assetsSection()
    {
        QFETCH(double, screenHeight);
        QFETCH(double, sectionHeight);
        QFETCH(double, list);
        QFETCH(bool, scrolls);
        const double fixed = 120 + 56 + 163 + screenHeight * 0.01;
        const ColumnFit fit = orbel::assetsSectionFit(sectionHeight, fixed, screenHeight, 40);
        QVERIFY2(qAbs(fit.listHeight - list) < 0.01, qPrintable(QString::number(fit.listHeight)));
        QCOMPARE(fit.scrolls, scrolls);
        // Nothing lies on the shortcuts: the parts end where the content ends.
        QVERIFY(fixed + fit.listHeight + fit.spare <= fit.contentHeight + 0.01);
        QVERIFY(fit.contentHeight >= sectionHeight);
    }

    // The notes: the message area is 55% of the screen, and keeps the 200 of the upload gauge.
    void notesSection_data()
    {
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("fixed");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<double>("area");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("tall") << 1234.0 << 400.0 << 1400.0 << 770.0 << false;
        QTest::newRow("short") << 434.0 << 200.0 << 600.0 << 234.0 << false;
        QTest::newRow("gauge just fits") << 400.0 << 200.0 << 500.0 << 200.0 << false;
        QTest::newRow("too short") << 350.0 << 200.0 << 500.0 << 200.0 << true;
    }
    void notesSection()
    {
        QFETCH(double, contentHeight);
        QFETCH(double, fixed);
        QFETCH(double, screenHeight);
        QFETCH(double, area);
        QFETCH(bool, scrolls);
        const ColumnFit fit = orbel::notesSectionFit(contentHeight, fixed, screenHeight);
        QCOMPARE(fit.listHeight, area);
        QCOMPARE(fit.scrolls, scrolls);
    }
};

QTEST_GUILESS_MAIN(TestColumnFit)
#include "test_column_fit.moc"
