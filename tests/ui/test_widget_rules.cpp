#include "ui/widget_rules.h"

#include <QTest>

class TestWidgetRules : public QObject {
    Q_OBJECT
private slots:
    void popUpFieldWidth_data()
    {
        QTest::addColumn<double>("screen");
        QTest::addColumn<double>("width");
        QTest::newRow("450 half") << 450.0 << 225.0;
        QTest::newRow("1199 half") << 1199.0 << 599.5;
        QTest::newRow("1200 a fifth") << 1200.0 << 240.0;
        QTest::newRow("2460 a fifth") << 2460.0 << 492.0;
    }
    void popUpFieldWidth()
    {
        QFETCH(double, screen);
        QFETCH(double, width);
        QCOMPARE(orbel::popUpFieldWidth(screen), width);
    }

    void defaultMaxLines_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("0") << 0.0 << 2;
        QTest::newRow("500") << 500.0 << 2;
        QTest::newRow("599.9") << 599.9 << 2;
        QTest::newRow("600") << 600.0 << 10;
        QTest::newRow("1500") << 1500.0 << 10;
    }
    void defaultMaxLines()
    {
        QFETCH(double, width);
        QFETCH(int, lines);
        QCOMPARE(orbel::defaultMaxLines(width), lines);
    }

    void requiredField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "This field is required";
        QTest::newRow("a letter") << "a"
                                  << "";
        QTest::newRow("a space is text") << " "
                                         << "";
        QTest::newRow("a name") << "Orbel launch"
                                << "";
    }
    void requiredField()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(orbel::requiredFieldMessage(text), message);
    }

    void dragDevices_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("drags");
        using T = QInputDevice::DeviceType;
        QTest::newRow("mouse") << int(T::Mouse) << true;
        QTest::newRow("touch screen") << int(T::TouchScreen) << true;
        QTest::newRow("stylus") << int(T::Stylus) << false;
        QTest::newRow("airbrush") << int(T::Airbrush) << false;
        QTest::newRow("puck") << int(T::Puck) << false;
        QTest::newRow("touchpad") << int(T::TouchPad) << false;
    }
    void dragDevices()
    {
        QFETCH(int, device);
        QFETCH(bool, drags);
        QCOMPARE(orbel::dragsScrollArea(QInputDevice::DeviceType(device)), drags);
        QCOMPARE(orbel::scrollDragDevices().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWidgetRules)
#include "test_widget_rules.moc"
