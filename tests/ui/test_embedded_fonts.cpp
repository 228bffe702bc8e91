#include "ui/fonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QResource>
#include <QTest>

// The faces the screens name must really come from the embedded files, not from whatever the
// machine happens to have installed.
class TestEmbeddedFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_loaded = orbel::loadEmbeddedFonts(); }

    void families_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("Montserrat") << "Montserrat";
        QTest::newRow("Poppins") << "Poppins";
        QTest::newRow("Comfortaa") << "Comfortaa";
    }
    void families()
    {
        QFETCH(QString, family);
        QVERIFY2(m_loaded.contains(family), qPrintable(m_loaded.join(QLatin1String(", "))));
        QVERIFY(QFontDatabase::families().contains(family));
    }

    // Each weight draws with the face of that weight: the glyphs are those of the embedded file
    // for it, not a neighbour (the web-font files put most weights under families of their own,
    // so asking the plain family for 600 would draw the bold face).
    void weights_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("file");
        for (int w : {100, 200, 300, 400, 500, 600, 700, 800, 900})
            QTest::newRow(qPrintable(QStringLiteral("Montserrat %1").arg(w)))
                << "Montserrat" << w << QStringLiteral(":/fonts/montserrat-latin-%1.ttf").arg(w);
        QTest::newRow("Poppins 400") << "Poppins" << 400 << ":/fonts/poppins-latin-400.ttf";
        QTest::newRow("Poppins 600") << "Poppins" << 600 << ":/fonts/poppins-latin-600.ttf";
        QTest::newRow("Comfortaa 300") << "Comfortaa" << 300 << ":/fonts/Comfortaa-Light.ttf";
        QTest::newRow("Comfortaa 400") << "Comfortaa" << 400 << ":/fonts/Comfortaa-Regular.ttf";
        QTest::newRow("Comfortaa 700") << "Comfortaa" << 700 << ":/fonts/Comfortaa-Bold.ttf";
    }
    void weights()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, file);
        QFont font(orbel::fontFamilyFor(family, weight));
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(40);
        const QRawFont drawn = QRawFont::fromFont(font);

        QFile source(file);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(file));
        const QRawFont expected(source.readAll(), 40);
        QVERIFY(expected.isValid());

        const QString sample = QStringLiteral("Wmanage your project 0123");
        const auto advances = [&](const QRawFont &raw) {
            const auto glyphs = raw.glyphIndexesForString(sample);
            const auto points = raw.advancesForGlyphIndexes(glyphs);
            qreal total = 0;
            for (const auto &p : points)
                total += p.x();
            return total;
        };
        QVERIFY2(qAbs(advances(drawn) - advances(expected)) < 0.5,
                 qPrintable(QStringLiteral("%1 %2 drew with %3 (%4 vs %5)")
                                .arg(family)
                                .arg(weight)
                                .arg(drawn.familyName())
                                .arg(advances(drawn))
                                .arg(advances(expected))));
    }

    // The faces are registered from the program's own bytes, which they can only be when they are
    // embedded uncompressed: a compressed face would be unpacked into a copy on the heap.
    void facesAreEmbeddedUncompressed()
    {
        QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}, QDir::Files);
        int faces = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            QCOMPARE(QResource(file).compressionAlgorithm(), QResource::NoCompression);
            ++faces;
        }
        QVERIFY(faces > 0);
    }

    void unknownFamiliesAreLeftAlone()
    {
        QCOMPARE(orbel::fontFamilyFor(QStringLiteral("Sans"), 600), QStringLiteral("Sans"));
    }

    // Plain letters come from the named face itself, not from a fallback font.
    void lettersFromTheFaceItself_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::newRow("Montserrat 300") << "Montserrat" << 300;
        QTest::newRow("Montserrat 600") << "Montserrat" << 600;
        QTest::newRow("Montserrat 800") << "Montserrat" << 800;
        QTest::newRow("Poppins 400") << "Poppins" << 400;
        QTest::newRow("Comfortaa 400") << "Comfortaa" << 400;
    }
    void lettersFromTheFaceItself()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFont font(orbel::fontFamilyFor(family, weight));
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(20);
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY2(raw.familyName().startsWith(family), qPrintable(raw.familyName()));
        for (QChar c : QStringLiteral("Aaz09%.,\u00e9"))
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
    }

private:
    QStringList m_loaded;
};

QTEST_MAIN(TestEmbeddedFonts)
#include "test_embedded_fonts.moc"
