#include "ui/svg_image_provider.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTest>

using orbel::SvgImageProvider;
using orbel::SvgImages;

namespace {
const QString kLogo = QStringLiteral("assets/svgs/orbel_logo.svg");
}

class TestSvgImageProvider : public QObject {
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("drawn");

        // The logo is 330 x 120.
        QTest::newRow("own size") << QSize() << QSize(330, 120);
        QTest::newRow("zero size") << QSize(0, 0) << QSize(330, 120);
        QTest::newRow("width only keeps the ratio") << QSize(660, 0) << QSize(660, 240);
        QTest::newRow("height only keeps the ratio") << QSize(0, 60) << QSize(165, 60);
        QTest::newRow("both sides") << QSize(100, 100) << QSize(100, 100);
    }
    void sizes()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, drawn);
        SvgImageProvider provider;
        QSize natural;
        const QImage image = provider.requestImage(kLogo, &natural, requested);
        QCOMPARE(natural, QSize(330, 120));
        QCOMPARE(image.size(), drawn);
    }

    // The artwork is drawn, on a transparent ground: the ring's left edge is white.
    void draws()
    {
        SvgImageProvider provider;
        const QImage image = provider.requestImage(kLogo, nullptr, QSize());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(21, 60), QColor(Qt::white));
    }

    // A picture drawn ahead is the one a request draws, and only the request for exactly that
    // size takes it; a later request draws anew.
    void drawnAhead_data()
    {
        QTest::addColumn<QSize>("ahead");
        QTest::addColumn<QSize>("requested");
        QTest::newRow("same size") << QSize(330, 120) << QSize(330, 120);
        QTest::newRow("another size") << QSize(660, 240) << QSize(330, 120);
        QTest::newRow("own size") << QSize() << QSize();
    }
    void drawnAhead()
    {
        QFETCH(QSize, ahead);
        QFETCH(QSize, requested);
        SvgImageProvider provider;
        const QImage expected = provider.requestImage(kLogo, nullptr, requested);
        SvgImageProvider::drawAhead(kLogo, ahead);
        for (int i = 0; i < 2; ++i) {
            QSize natural;
            const QImage image = provider.requestImage(kLogo, &natural, requested);
            QCOMPARE(natural, QSize(330, 120));
            QCOMPARE(image, expected);
        }
        // A drawing of a missing resource, taken ahead, is as null as one drawn on request.
        SvgImageProvider::drawAhead(QStringLiteral("assets/svgs/none.svg"), requested);
        QSize natural(1, 1);
        QVERIFY(provider.requestImage(QStringLiteral("assets/svgs/none.svg"), &natural, requested).isNull());
        QVERIFY(natural.isEmpty());
    }

    void missing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("no such resource") << QStringLiteral("assets/svgs/none.svg");
        QTest::newRow("not an SVG") << QStringLiteral("Orbel/qmldir");
        QTest::newRow("empty") << QString();
    }
    void missing()
    {
        QFETCH(QString, id);
        SvgImageProvider provider;
        QSize natural(1, 1);
        QVERIFY(provider.requestImage(id, &natural, QSize(10, 10)).isNull());
        QVERIFY(natural.isEmpty());
    }

    void source_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::newRow("qrc url") << QStringLiteral("qrc:/assets/svgs/orbel_logo.svg");
        QTest::newRow("resource path") << QStringLiteral(":/assets/svgs/orbel_logo.svg");
        QTest::newRow("relative") << QStringLiteral("assets/svgs/orbel_logo.svg");
    }
    void source()
    {
        QFETCH(QString, resource);
        QQmlEngine engine;
        const SvgImages images(&engine);
        QCOMPARE(images.source(resource), QUrl(QStringLiteral("image://svg/assets/svgs/orbel_logo.svg")));
    }

    // Each engine gets the provider from its own singleton; a second one leaves it in place.
    void installsOncePerEngine()
    {
        QQmlEngine first, second;
        QVERIFY(!first.imageProvider(QStringLiteral("svg")));
        const SvgImages a(&first);
        QQmlImageProviderBase *installed = first.imageProvider(QStringLiteral("svg"));
        QVERIFY(installed);
        const SvgImages b(&first);
        QCOMPARE(first.imageProvider(QStringLiteral("svg")), installed);
        QVERIFY(!second.imageProvider(QStringLiteral("svg")));
    }
};

QTEST_MAIN(TestSvgImageProvider)
#include "test_svg_image_provider.moc"
