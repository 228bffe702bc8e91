#include "shell_view.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>

namespace {

const QByteArray kList = R"(
Item {
    OrbelListView {
        objectName: "list"
        width: 300; height: 400
        model: 100
        delegate: Rectangle { width: 300; height: 40; border.width: 1 }
    }
}
)";

QPointingDevice *pen()
{
    static QPointingDevice device(
        QStringLiteral("test pen"), 4711, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure | QInputDevice::Capability::Hover, 1,
        3);
    return &device;
}

// Delivers one pen event the way the platform does: the tablet event first, and when nothing
// takes it, the mouse event Qt makes from it (same device, same place).
void penEvent(QWindow *window, QEvent::Type tabletType, QPointF at, Qt::MouseButtons buttons)
{
    QTabletEvent tablet(tabletType, pen(), at, window->mapToGlobal(at), buttons ? 0.8 : 0.0, 0, 0, 0, 0, 0,
                        Qt::NoModifier, tabletType == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, buttons);
    tablet.setAccepted(false);
    QCoreApplication::sendEvent(window, &tablet);
    if (tablet.isAccepted())
        return;
    const QEvent::Type mouseType = tabletType == QEvent::TabletPress     ? QEvent::MouseButtonPress
                                   : tabletType == QEvent::TabletRelease ? QEvent::MouseButtonRelease
                                                                         : QEvent::MouseMove;
    QMouseEvent mouse(mouseType, at, at, window->mapToGlobal(at),
                      mouseType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier,
                      Qt::MouseEventSynthesizedByQt, pen());
    QCoreApplication::sendEvent(window, &mouse);
}

} // namespace

class TestScrollDevices : public QObject {
    Q_OBJECT
private slots:
    // A pen press outside the list leaves it alone.
    void penElsewhere()
    {
        ShellView view(kList);
        QVERIFY(view.ready);
        auto *list = view.find("list");
        penEvent(&view.window, QEvent::TabletPress, QPointF(500, 350), Qt::LeftButton);
        QVERIFY(!list->property("penPresent").toBool());
        penEvent(&view.window, QEvent::TabletRelease, QPointF(500, 350), Qt::NoButton);
    }

    // A pen press still reaches what is on the list.
    void penPressReachesContent()
    {
        ShellView view(R"(
Item {
    OrbelListView {
        objectName: "list"
        width: 300; height: 400
        model: 10
        property int taps: 0
        delegate: Rectangle {
            width: 300; height: 40
            MouseArea { anchors.fill: parent; onClicked: parent.ListView.view.taps++ }
        }
    }
}
)");
        QVERIFY(view.ready);
        auto *list = view.find("list");
        penEvent(&view.window, QEvent::TabletPress, QPointF(150, 20), Qt::LeftButton);
        penEvent(&view.window, QEvent::TabletRelease, QPointF(150, 20), Qt::NoButton);
        QTRY_COMPARE(list->property("taps").toInt(), 1);
    }

    void mouseDrags()
    {
        ShellView view(kList);
        QVERIFY(view.ready);
        auto *list = view.find("list");
        QTest::mousePress(&view.window, Qt::LeftButton, {}, QPoint(150, 350));
        for (int y = 330; y >= 100; y -= 10)
            QTest::mouseMove(&view.window, QPoint(150, y), 10);
        QTest::mouseRelease(&view.window, Qt::LeftButton, {}, QPoint(150, 100), 10);
        QTRY_VERIFY(list->property("contentY").toDouble() > 100);
    }

    // A pen pressed on the list and dragged does not move it, and the list drags with the mouse
    // again once the pen is lifted.
    void penDoesNotDrag_data()
    {
        QTest::addColumn<bool>("hoversFirst");
        QTest::newRow("pen hovers, then touches") << true;
        QTest::newRow("pen touches at once") << false;
    }
    void penDoesNotDrag()
    {
        QFETCH(bool, hoversFirst);
        ShellView view(kList);
        QVERIFY(view.ready);
        auto *list = view.find("list");
        QWindow *w = &view.window;
        if (hoversFirst) {
            penEvent(w, QEvent::TabletMove, QPointF(150, 360), Qt::NoButton);
            QVERIFY(!list->property("penPresent").toBool());
        }
        penEvent(w, QEvent::TabletPress, QPointF(150, 350), Qt::LeftButton);
        QVERIFY(list->property("penPresent").toBool());
        for (int y = 330; y >= 100; y -= 10) {
            penEvent(w, QEvent::TabletMove, QPointF(150, y), Qt::LeftButton);
            QTest::qWait(10);
        }
        penEvent(w, QEvent::TabletRelease, QPointF(150, 100), Qt::NoButton);
        QTest::qWait(300);
        QCOMPARE(list->property("contentY").toDouble(), 0.0);

        QVERIFY(!list->property("penPresent").toBool());
        QVERIFY(list->property("interactive").toBool());

        // The mouse still drags afterwards.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(150, 350));
        for (int y = 330; y >= 100; y -= 10)
            QTest::mouseMove(w, QPoint(150, y), 10);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(150, 100), 10);
        QTRY_VERIFY(list->property("contentY").toDouble() > 100);
    }
};

QTEST_MAIN(TestScrollDevices)
#include "test_scroll_devices.moc"
