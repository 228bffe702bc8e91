#include "app/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QGuiApplication>
#include <QTest>

// The faces the screens name must really come from the embedded files, not from whatever the
// machine happens to have installed.
class TestEmbeddedFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_loaded = orbel::loadEmbeddedFonts();
    }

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

    void weights_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        for (int w : {100, 200, 300, 400, 500, 600, 700, 800, 900})
            QTest::newRow(qPrintable(QStringLiteral("Montserrat %1").arg(w))) << "Montserrat" << w;
        QTest::newRow("Poppins 400") << "Poppins" << 400;
        QTest::newRow("Comfortaa 300") << "Comfortaa" << 300;
        QTest::newRow("Comfortaa 700") << "Comfortaa" << 700;
    }
    void weights()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFont font(family);
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(20);
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        // The face matched is the weight asked for, not a synthesised neighbour.
        QCOMPARE(int(info.weight()), weight);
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
        QFont font(family);
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(20);
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.familyName(), family);
        for (QChar c : QStringLiteral("Aaz09%.,\u00e9"))
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
    }

private:
    QStringList m_loaded;
};

QTEST_MAIN(TestEmbeddedFonts)
#include "test_embedded_fonts.moc"
