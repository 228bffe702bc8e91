#include "ui/fonts.h"
#include "ui/text_fit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using orbel::fitText;
using orbel::kMostShownCharacters;
using orbel::kMostShownLines;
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

// About `length` characters of words, each line break `everyWords` words apart (0 for none).
QString words(qsizetype length, int everyWords = 0)
{
    const QStringList pool{"plan", "lead", "co-pilot", "timeline", "card", "dashboard", "member", "task"};
    QString out;
    for (int i = 0; out.size() < length; ++i) {
        out += pool[i % pool.size()];
        out += everyWords > 0 && i % everyWords == everyWords - 1 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return out;
}

// The size the element would draw at if every line were laid out at every size tried.
int uncappedSize(const QString &text, double width, int maxLines, int maxSize, int minSize)
{
    for (int size = maxSize; size > minSize; --size)
        if (orbel::layOutText("Montserrat", 600, 0, size, text, width).lines <= maxLines)
            return size;
    return minSize;
}

// The start of the text handed to the element wraps into the lines it shows and one more.
bool holdsShownLinesAndOneMore(const QString &text, const orbel::TextFit &fit, double width)
{
    orbel::TextBounds bounds;
    bounds.lines = fit.shownLines;
    const auto shown =
        orbel::layOutText("Montserrat", 600, 0, int(fit.size), text.left(fit.shownLength), width, bounds);
    return shown.lines == fit.shownLines + 1 && shown.end == fit.shownLength;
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

    // A label keeps its words whole: where running text would break a word to fit its lines,
    // the label shrinks until every word fits a line, and below its smallest size it does not
    // fit at all (the element then shows one line ending in an ellipsis).
    void labelsKeepTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("minSize");
        QTest::addColumn<bool>("fitsBreakingWords");
        QTest::addColumn<bool>("fitsKeepingWords");
        // Whether running text, at the size it picks, cuts a word in two.
        QTest::addColumn<bool>("runningTextCutsAWord");
        // The create project dialog's labels at 1280 wide: 7% of the width, sizes 30 down to 25.
        QTest::newRow("too long a word") << "Description:" << 89.6 << 25.0 << true << false << true;
        QTest::newRow("the same with room") << "Description:" << 400.0 << 25.0 << true << true << false;
        QTest::newRow("a button label that shrinks") << "Cancel" << 47.0 << 9.0 << true << true << true;
        QTest::newRow("two words on two lines") << "Suggested name" << 160.0 << 25.0 << true << true << false;
    }
    void labelsKeepTheirWords()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, minSize);
        QFETCH(bool, fitsBreakingWords);
        QFETCH(bool, fitsKeepingWords);
        QFETCH(bool, runningTextCutsAWord);
        const int words = int(text.split(QLatin1Char(' ')).size());
        TextFitRequest r = request(text, width, 2, 30, minSize);
        const auto running = fitText(r);
        QCOMPARE(running.fits, fitsBreakingWords);
        QCOMPARE(orbel::layOutText("Montserrat", 600, 0, int(running.size), text, width).lines > words,
                 runningTextCutsAWord);
        r.keepsWords = true;
        const auto kept = fitText(r);
        QCOMPARE(kept.fits, fitsKeepingWords);
        if (!kept.fits)
            return;
        // Every word on a line of its own or with others, none cut: no more lines than words,
        // none wider than the room.
        const auto block = orbel::layOutText("Montserrat", 600, 0, int(kept.size), text, width, {}, true);
        QVERIFY(block.lines <= words);
        QVERIFY(block.widest <= width);
    }

    // A text longer than the first stretch laid out: the size, whether it fits and the lines
    // counted are those of laying the whole text out, the count stopping one past maxLines. The
    // start handed to the element holds exactly the lines it shows and one more.
    void longTextAsIfLaidOutWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("maxLines");
        const QString eightThousand = words(8000);
        QTest::newRow("fits in 100 lines") << eightThousand << 1200.0 << 100;
        QTest::newRow("fits when a little smaller") << eightThousand << 1200.0 << 48;
        QTest::newRow("two lines of a long text") << eightThousand << 400.0 << 2;
        QTest::newRow("ten lines of a long text") << eightThousand << 600.0 << 10;
        QTest::newRow("line breaks, five lines") << words(6000, 7) << 500.0 << 5;
    }
    void longTextAsIfLaidOutWhole()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, maxLines);
        const auto fit = fitText(request(text, width, maxLines, 14, 9));
        QCOMPARE(fit.size, double(uncappedSize(text, width, maxLines, 14, 9)));
        const int allLines = orbel::layOutText("Montserrat", 600, 0, int(fit.size), text, width).lines;
        QCOMPARE(fit.fits, allLines <= maxLines);
        QCOMPARE(fit.lines, std::min(allLines, maxLines + 1));
        QCOMPARE(fit.shownLines, maxLines);
        if (fit.fits) {
            QCOMPARE(fit.shownLength, text.size());
        } else {
            QVERIFY(fit.shownLength < text.size());
            QVERIFY(holdsShownLinesAndOneMore(text, fit, width));
        }
    }

    // Short texts are handed over whole, and keep the line limit asked for.
    void shortTextShownWhole()
    {
        auto r = request(kLong, 300, 2, 20, 15);
        auto fit = fitText(r);
        QVERIFY(!fit.fits);
        QCOMPARE(fit.shownLines, 2);
        QVERIFY(fit.shownLength < kLong.size());
        r.showsEveryLine = true;
        fit = fitText(r);
        QCOMPARE(fit.shownLines, kMostShownLines);
        QCOMPARE(fit.shownLength, kLong.size());
        QCOMPARE(fitText(request(kLong, 2000, 2, 14, 9)).shownLength, kLong.size());
    }

    // A stored text of a megabyte: what is laid out and handed over stays within what a screen
    // can show, whatever the line limit and overflow asked for.
    void hugeTextBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("showsEveryLine");
        QTest::addColumn<int>("shownLines"); // -1: fewer than asked, cut by the characters
        const QString megabyte = words(1024 * 1024);
        const QString manyLines = words(1024 * 1024, 1);
        QTest::newRow("one line") << megabyte << 300.0 << 1 << false << 1;
        QTest::newRow("two lines, every line shown") << megabyte << 300.0 << 2 << true << -1;
        QTest::newRow("a hundred thousand lines") << megabyte << 600.0 << 100000 << false << -1;
        QTest::newRow("very wide, every line shown") << megabyte << double(orbel::kWidestNatural) << 2 << true << -1;
        QTest::newRow("a line break after every word") << manyLines << 600.0 << 100000 << true << kMostShownLines;
    }
    void hugeTextBounded()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, maxLines);
        QFETCH(bool, showsEveryLine);
        QFETCH(int, shownLines);
        auto r = request(text, width, maxLines, 14, 9);
        r.showsEveryLine = showsEveryLine;
        const auto fit = fitText(r);
        QVERIFY(!fit.fits);
        QCOMPARE(fit.size, 9.0);
        QVERIFY(fit.lines <= std::min(maxLines, kMostShownLines) + 1);
        if (shownLines > 0) {
            QCOMPARE(fit.shownLines, shownLines);
        } else {
            // Cut by the characters: the line after those shown is the one that runs past them.
            QVERIFY(fit.shownLines < std::min(kMostShownLines, maxLines + (showsEveryLine ? kMostShownLines : 0)));
            QVERIFY(fit.shownLength > kMostShownCharacters);
        }
        // At most one line past the characters any text shows.
        QVERIFY2(fit.shownLength <= kMostShownCharacters + 4096, qPrintable(QString::number(fit.shownLength)));
        QVERIFY(holdsShownLinesAndOneMore(text, fit, width));
    }

    // The unwrapped room of a huge text is measured as far as a screen could use it.
    void naturalSizeOfAHugeText()
    {
        const QString megabyte = words(1024 * 1024);
        const auto oneLine = orbel::naturalBlock("Montserrat", 600, 0, 14, megabyte);
        QCOMPARE(oneLine.lines, 1);
        QCOMPARE(oneLine.widest, orbel::kWidestNatural);
        QVERIFY(oneLine.end < 2 * kMostShownCharacters);
        QVERIFY(!oneLine.whole);
        const auto manyLines = orbel::naturalBlock("Montserrat", 600, 0, 14, words(1024 * 1024, 1));
        QVERIFY(manyLines.lines <= kMostShownLines + 1);
        QVERIFY(!manyLines.whole);
        // An ordinary text is measured whole, as before.
        const auto plain = orbel::naturalBlock("Montserrat", 600, 0, 14, kLong);
        QVERIFY(plain.whole);
        QCOMPARE(plain.lines, 1);
        QCOMPARE(plain.widest, orbel::layOutText("Montserrat", 600, 0, 14, kLong, 0).widest);
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
