#include "ui/shadow_image_provider.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTest>

#include <cmath>

using orbel::ShadowImageProvider;
using orbel::ShadowNinePatch;
using orbel::Shadows;

namespace {

// The picture stretched to a box the way a nine-part border image draws it: corners as they
// are, each edge's middle pixels repeated along the edge, the middle repeated both ways; with
// borders of their own across the width and across the height.
QImage stretched(const QImage &picture, QSize borders, QSize target)
{
    QImage out(target, picture.format());
    const auto source = [&](int at, int length, int pictureLength, int border) {
        if (at < border)
            return at;
        if (at >= length - border)
            return pictureLength - (length - at);
        return border + (at - border) % (pictureLength - 2 * border);
    };
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            out.setPixel(x, y,
                         picture.pixel(source(x, target.width(), picture.width(), borders.width()),
                                       source(y, target.height(), picture.height(), borders.height())));
    return out;
}

QImage stretched(const QImage &picture, int border, QSize target)
{
    return stretched(picture, QSize(border, border), target);
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class TestShadowImageProvider : public QObject {
    Q_OBJECT
private slots:
    // The nine parts drawn at any box size are the shadow of that box drawn whole.
    void ninePartsMatchTheWholeShadow_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("blur");
        QTest::addColumn<QSize>("box");

        QTest::newRow("task card") << 8 << 10 << QSize(340, 150);
        QTest::newRow("smallest box of nine parts") << 8 << 10 << QSize(38, 38);
        QTest::newRow("tall and narrow") << 8 << 10 << QSize(40, 400);
        QTest::newRow("square corners") << 0 << 6 << QSize(120, 50);
        QTest::newRow("no blur") << 12 << 0 << QSize(90, 60);
    }
    void ninePartsMatchTheWholeShadow()
    {
        QFETCH(int, corner);
        QFETCH(int, blur);
        QFETCH(QSize, box);
        const ShadowNinePatch patch{corner, blur, QColor(0, 0, 0, 0x33)};
        const QImage picture = patch.picture();
        QCOMPARE(picture.size(), patch.size());
        const QSize full = box + QSize(2 * patch.margin(), 2 * patch.margin());
        QVERIFY(largestDifference(stretched(picture, patch.border(), full), patch.draw(box)) <= 1);
    }

    // The picture for one box's size, stretched by its borders to that box, is the box's whole
    // shadow: the shared nine parts for a box that has room for them, a picture drawn at the
    // box's own width or height (no stretch that way) for one too narrow or too low.
    void pictureForABoxIsItsShadow_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("blur");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("shared");

        QTest::newRow("text field") << 10 << 6 << QSize(420, 40) << true;
        QTest::newRow("smallest of nine parts") << 10 << 6 << QSize(34, 34) << true;
        QTest::newRow("too low: column header") << 8 << 4 << QSize(250, 24) << false;
        QTest::newRow("too narrow") << 10 << 6 << QSize(30, 200) << false;
        QTest::newRow("too small both ways") << 12 << 9 << QSize(20, 16) << false;
        QTest::newRow("lower than its corners") << 10 << 6 << QSize(90, 12) << false;
    }
    void pictureForABoxIsItsShadow()
    {
        QFETCH(int, corner);
        QFETCH(int, blur);
        QFETCH(QSize, box);
        QFETCH(bool, shared);
        const ShadowNinePatch patch{corner, blur, QColor(0, 0, 0, 0x29)};
        const auto request = orbel::ShadowRequest::forBox(patch, QSizeF(box));
        const QSize full = box + QSize(2 * blur, 2 * blur);
        const QImage picture = request.picture();
        QVERIFY(picture.width() <= full.width() && picture.height() <= full.height());
        QVERIFY(largestDifference(stretched(picture, request.borders(), full), patch.draw(box)) <= 1);
        QCOMPARE(!request.box.has_value(), shared);
        QCOMPARE(request.id() == patch.id(), shared);

        // The singleton gives the same picture and borders.
        Shadows shadows(nullptr);
        const QUrl url = shadows.sourceForBox(corner, blur, patch.color, box.width(), box.height());
        QCOMPARE(url.path().mid(1), request.id());
        QCOMPARE(shadows.bordersForBox(corner, blur, box.width(), box.height()), QSizeF(request.borders()));
        ShadowImageProvider provider;
        QSize size;
        QCOMPARE(provider.requestImage(request.id(), &size, QSize()), picture);
        QCOMPARE(size, picture.size());
    }

    // A Gaussian blur of the box's outline in the shadow's colour: half the colour's strength on
    // a straight edge, all of it inside, none a blur's reach outside.
    void blurOfTheOutline()
    {
        const ShadowNinePatch patch{8, 10, QColor(0, 0, 0, 0x33)};
        const QImage shadow = patch.draw(QSize(200, 100));
        const int middleY = shadow.height() / 2;
        const int edge = patch.margin(); // the box's left edge
        QCOMPARE(qAlpha(shadow.pixel(shadow.width() / 2, middleY)), 0x33);
        // The edge lies between the columns edge - 1 and edge.
        const int onEdge = (qAlpha(shadow.pixel(edge - 1, middleY)) + qAlpha(shadow.pixel(edge, middleY))) / 2;
        QVERIFY2(std::abs(onEdge - 0x33 / 2) <= 2, qPrintable(QString::number(onEdge)));
        QCOMPARE(qAlpha(shadow.pixel(0, middleY)), 0);
        // Softer the further out, and round at the corner: less at the corner's point than on
        // the edge at the same distance out.
        QVERIFY(qAlpha(shadow.pixel(edge - 3, middleY)) < qAlpha(shadow.pixel(edge, middleY)));
        QVERIFY(qAlpha(shadow.pixel(edge, edge)) < qAlpha(shadow.pixel(edge, middleY)));
        QCOMPARE(qRed(shadow.pixel(edge, middleY)) + qGreen(shadow.pixel(edge, middleY)), 0);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");

        QTest::newRow("card") << "8/10/33000000" << true;
        QTest::newRow("coloured") << "4/6/80ff0000" << true;
        QTest::newRow("missing part") << "8/10" << false;
        QTest::newRow("low box") << "8/4/33000000/34x24" << true;
        QTest::newRow("extra part") << "8/10/33000000/1" << false;
        QTest::newRow("box side not a number") << "8/10/33000000/axb" << false;
        QTest::newRow("box too large") << "8/10/33000000/5000x20" << false;
        QTest::newRow("two extra parts") << "8/10/33000000/34x24/1" << false;
        QTest::newRow("negative") << "-1/10/33000000" << false;
        QTest::newRow("not a number") << "eight/10/33000000" << false;
        QTest::newRow("huge") << "8/100000/33000000" << false;
        QTest::newRow("no colour") << "8/10/zz" << false;
    }
    void addresses()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        const auto request = orbel::ShadowRequest::fromId(id);
        QCOMPARE(request.has_value(), valid);
        ShadowImageProvider provider;
        QSize size;
        const QImage image = provider.requestImage(id, &size, QSize());
        QCOMPARE(image.isNull(), !valid);
        if (valid) {
            QCOMPARE(request->id(), id);
            QCOMPARE(size,
                     request->box ? *request->box + QSize(2, 2) * request->patch.margin() : request->patch.size());
        }
    }

    // The singleton installs the provider and gives the address the provider reads back.
    void singletonGivesTheProvidersAddress()
    {
        QQmlEngine engine;
        Shadows shadows(&engine);
        QVERIFY(engine.imageProvider(QStringLiteral("shadow")));
        const QUrl url = shadows.source(8, 10, QColor(0, 0, 0, 0x33));
        QCOMPARE(url.toString(), QStringLiteral("image://shadow/8/10/33000000"));
        QCOMPARE(shadows.border(8, 10), 28);
    }
};

QTEST_MAIN(TestShadowImageProvider)
#include "test_shadow_image_provider.moc"
