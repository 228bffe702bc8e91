#include "controllers/controller_registry.h"

#include <QSignalSpy>
#include <QTest>

class FirstController : public QObject {
    Q_OBJECT
};
class SecondController : public QObject {
    Q_OBJECT
};

class TestControllerRegistry : public QObject {
    Q_OBJECT
private slots:
    void registeringTwiceGivesBackTheFirst()
    {
        orbel::ControllerRegistry registry;
        auto *a = registry.put<FirstController>([] { return new FirstController; });
        int made = 0;
        auto *b = registry.put<FirstController>([&] {
            ++made;
            return new FirstController;
        });
        QCOMPARE(a, b);
        QCOMPARE(made, 0);
        QCOMPARE(registry.find<FirstController>(), a);
        QCOMPARE(registry.find<SecondController>(), nullptr);
    }
    void releasedWithItsPage()
    {
        orbel::ControllerRegistry registry;
        auto *page = new QObject;
        QPointer<SecondController> c = registry.put<SecondController>([] { return new SecondController; }, page);
        auto *kept = registry.put<FirstController>([] { return new FirstController; });
        delete page;
        QCOMPARE(registry.find<SecondController>(), nullptr);
        QTRY_VERIFY(c.isNull());
        QCOMPARE(registry.find<FirstController>(), kept);
    }
};

QTEST_GUILESS_MAIN(TestControllerRegistry)
#include "test_controller_registry.moc"
