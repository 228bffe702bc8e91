// A snack bar that offers an action ("Undo"): its button and Ctrl+Z run the action once, and only
// while that bar shows.
#include "shell_view.h"

#include <QAccessible>

namespace {

const QByteArray kScreen = R"(
Item {
    SnackBarHost { objectName: "host"; anchors.fill: parent; transitionMs: 50 }
}
)";

} // namespace

class TestSnackBarAction : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_view = std::make_unique<ShellView>(kScreen);
        QVERIFY(m_view->ready);
        m_view->window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&m_view->window));
        m_runs = 0;
    }
    void cleanup() { m_view.reset(); }

    // Pressed by its button or by Ctrl+Z: the action runs once, the bar slides away, and a
    // second press finds nothing to run.
    void pressedOnce_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Ctrl+Z") << true;
    }
    void pressedOnce()
    {
        QFETCH(bool, byKey);
        offer(5000);
        QQuickItem *button = m_view->find("snackBarAction");
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Undo"));
        QTRY_COMPARE(host()->property("progress").toReal(), 1.0);
        for (int press = 0; press < 2; ++press) {
            if (byKey)
                QTest::keyClick(&m_view->window, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::mouseClick(&m_view->window, Qt::LeftButton, {},
                                  button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        }
        QCOMPARE(m_runs, 1);
        QTRY_VERIFY(!host()->property("showing").toBool());
        QCOMPARE(m_view->context.snackBars.pendingActionId(), 0);
    }

    // Once its time is over, or once another snack bar has taken its place, Ctrl+Z does nothing.
    void goneBarRunsNothing_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("its time over") << false;
        QTest::newRow("replaced") << true;
    }
    void goneBarRunsNothing()
    {
        QFETCH(bool, replaced);
        offer(replaced ? 5000 : 200);
        QTRY_VERIFY(host()->property("showing").toBool());
        if (replaced) {
            m_view->context.snackBars.getErrorSnackBar(QStringLiteral("Something went wrong, Please try again"));
            QTRY_VERIFY(!m_view->find("snackBarAction")->isVisible());
            QVERIFY(host()->property("showing").toBool());
        } else {
            QTRY_VERIFY(!host()->property("showing").toBool());
        }
        QCOMPARE(m_view->context.snackBars.pendingActionId(), 0);
        QTest::keyClick(&m_view->window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_runs, 0);
    }

    // The action bar stays the time its request gives, not the three seconds of the others.
    void staysItsOwnTime()
    {
        offer(6000);
        QTest::qWait(3600);
        QVERIFY(host()->property("showing").toBool());
        QCOMPARE(host()->property("progress").toReal(), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!host()->property("showing").toBool(), 8000);
    }

private:
    void offer(int displayMs)
    {
        m_view->context.snackBars.offerAction(
            orbel::SnackBars::Success, QStringLiteral("Task deleted"), QStringLiteral("Undo"), [this] { ++m_runs; },
            displayMs);
    }
    QObject *host() const { return m_view->find<QObject>("host"); }

    std::unique_ptr<ShellView> m_view;
    int m_runs = 0;
};

QTEST_MAIN(TestSnackBarAction)
#include "test_snack_bar_action.moc"
