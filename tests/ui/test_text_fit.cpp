#include "ui/fonts.h"
#include "ui/text_fit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using orbel::fitText;
using orbel::TextFitRequest;

namespace {

const QString kLong =
    QStringLiteral("Every project starts with a plan, a lead, a co-pilot and a team that moves its tasks from "
                   "to do to completed, one card at a time, until the timeline is done");

double advance(const QString &family, int weight, int pixelSize, const QString &text)
{
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    font.setPixelSize(pixelSize);
    return QFontMetricsF(font).horizontalAdvance(text);
}

TextFitRequest request(const QString &text, double width, int maxLines, double maxSize, double minSize)
{
    TextFitRequest r;
    r.family = QStringLiteral("Montserrat");
    r.weight = 600;
    r.text = text;
    r.width = width;
    r.maxLines = maxLines;
    r.maxSize = maxSize;
    r.minSize = minSize;
    return r;
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(orbel::loadEmbeddedFonts().contains(QStringLiteral("Montserrat"))); }

    // One word on one line: the chosen size is the largest whose advance fits, measured here
    // with plain font metrics rather than a text layout.
    void oneWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<int>("roomAtSize"); // the room is exactly the word's advance at this size
        QTest::newRow("room for the largest") << "Dashboard" << 22 << 22;
        QTest::newRow("one step down") << "Dashboard" << 22 << 21;
        QTest::newRow("three steps down") << "Timeline" << 30 << 27;
        QTest::newRow("down to the smallest") << "Members" << 20 << 15;
    }
    void oneWord()
    {
        QFETCH(QString, word);
        QFETCH(int, maxSize);
        QFETCH(int, roomAtSize);
        const double room = std::ceil(advance("Montserrat", 600, roomAtSize, word)) + 0.5;
        const auto fit = fitText(request(word, room, 1, maxSize, maxSize - 5));
        QVERIFY(fit.fits);
        QCOMPARE(fit.size, double(roomAtSize));
        QCOMPARE(fit.lines, 1);
    }

    // Whatever the room, the answer stays within [min, max], keeps to the line limit when it
    // fits, and the next size up would not have fitted.
    void largestThatFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<double>("maxSize");
        QTest::addColumn<double>("minSize");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short text, wide room") << "Recent projects" << 1000.0 << 2 << 22.0 << 17.0 << true;
        QTest::newRow("long text, 500 two lines") << kLong << 500.0 << 2 << 14.0 << 9.0 << true;
        QTest::newRow("long text, 600 ten lines") << kLong << 600.0 << 10 << 22.0 << 17.0 << true;
        QTest::newRow("long text, 300 two lines") << kLong << 300.0 << 2 << 20.0 << 15.0 << false;
        QTest::newRow("long text, 200 one line") << kLong << 200.0 << 1 << 20.0 << 15.0 << false;
        QTest::newRow("no room") << "Orbel" << 0.0 << 2 << 20.0 << 15.0 << false;
        QTest::newRow("min above max is max") << kLong << 300.0 << 2 << 12.0 << 14.0 << false;
    }
    void largestThatFits()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, maxLines);
        QFETCH(double, maxSize);
        QFETCH(double, minSize);
        QFETCH(bool, fits);
        const auto fit = fitText(request(text, width, maxLines, maxSize, minSize));
        QCOMPARE(fit.fits, fits);
        QVERIFY(fit.size <= maxSize);
        QVERIFY(fit.size >= std::min(minSize, maxSize));
        if (!fits) {
            QCOMPARE(fit.size, std::min(minSize, maxSize));
            QVERIFY(fit.lines > maxLines || width <= 0);
            return;
        }
        QVERIFY(fit.lines <= maxLines);
        if (fit.size < maxSize) {
            const auto bigger = orbel::layOutText("Montserrat", 600, 0, int(fit.size) + 1, text, width);
            QVERIFY2(bigger.lines > maxLines, "a larger size would have fitted");
        }
    }

    // A size 20 text never shrinks below 15 however little room it has.
    void neverBelowSmallest()
    {
        for (double width : {400.0, 200.0, 80.0, 20.0}) {
            const auto fit = fitText(request(kLong, width, 2, 20, 15));
            QCOMPARE(fit.size, 15.0);
            QVERIFY(!fit.fits);
        }
    }

    // When the height is bounded, the lines must fit it too.
    void boundedHeight_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("unbounded") << -1.0 << false;
        QTest::newRow("room enough") << 200.0 << false;
        QTest::newRow("less than one line at the largest size") << 20.0 << true;
    }
    void boundedHeight()
    {
        QFETCH(double, height);
        QFETCH(bool, shrinks);
        auto r = request(QStringLiteral("Tasks"), 1000, 2, 30, 10);
        r.height = height;
        const auto fit = fitText(r);
        QVERIFY(fit.fits);
        QCOMPARE(fit.size < 30, shrinks);
        if (height > 0) {
            const auto block = orbel::layOutText("Montserrat", 600, 0, int(fit.size), r.text, r.width);
            QVERIFY(block.height <= height);
        }
    }

    // Letter spacing and heavier weights take more room, so they never get a larger size.
    void widerFacesGetSmallerSizes()
    {
        auto plain = request(kLong, 500, 2, 20, 5);
        auto spaced = plain;
        spaced.letterSpacing = 2;
        auto heavy = plain;
        heavy.weight = 800;
        auto light = plain;
        light.weight = 300;
        const double plainSize = fitText(plain).size;
        QVERIFY(fitText(spaced).size < plainSize);
        QVERIFY(fitText(heavy).size <= plainSize);
        QVERIFY(fitText(light).size >= plainSize);
    }

    // A line break in the text is a line of its own.
    void lineBreaks()
    {
        const auto three = orbel::layOutText("Montserrat", 600, 0, 14, QStringLiteral("a\nb\nc"), 500);
        QCOMPARE(three.lines, 3);
        QVERIFY(!fitText(request(QStringLiteral("a\nb\nc"), 500, 2, 14, 9)).fits);
        QVERIFY(fitText(request(QStringLiteral("a\nb\nc"), 500, 3, 14, 9)).fits);
    }

    // A word longer than the room breaks inside the word rather than running past the edge.
    void longWordBreaks()
    {
        const QString word(60, QLatin1Char('m'));
        const auto block = orbel::layOutText("Montserrat", 600, 0, 14, word, 100);
        QVERIFY(block.lines > 1);
        QVERIFY(block.widest <= 100);
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
