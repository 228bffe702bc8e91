#include "accessibility_audit.h"
#include "shell/shell_view.h"

#include <QAccessible>
#include <QTest>

namespace {

// A small screen with one of each fault the walk has to find, and the same controls done right.
const QByteArray kScreen = R"(
Item {
    AccentButton { objectName: "named"; label: "Add Task"; width: 200; height: 40 }
    PressableButton { objectName: "unnamedButton"; y: 50; width: 40; height: 40 }
    MouseArea {
        objectName: "areaButton"; y: 100; width: 40; height: 40
        Accessible.role: Accessible.Button
    }
    Txt { objectName: "sentence"; y: 150; width: 300; text: "We manage your project" }
    Text { objectName: "plainText"; y: 200; text: "Says nothing of its role" }
    Text { objectName: "hiddenWords"; y: 250; text: "Nobody hears this"; Accessible.ignored: true }
    Text { objectName: "dots"; y: 300; text: "..."; Accessible.ignored: true }
    Text { objectName: "notShown"; y: 350; text: "Not on screen"; visible: false; Accessible.ignored: true }
    PressableButton {
        objectName: "labelled"; y: 400; width: 200; height: 40; label: "Save changes"
        contentItem: Txt { text: "Save changes"; Accessible.ignored: true }
    }
    PopUpTextField { objectName: "email"; y: 450; hint: "Email" }
    PopUpTextField { objectName: "password"; y: 520; hint: "Password"; obscured: true }
    // A settled navigation stack with a page left below the top one, and the splash hidden.
    Item {
        objectName: "navigationStack"; y: 580; width: 200; height: 20
        property bool busy: false
        property Item currentItem: topPage
        Item {
            anchors.fill: parent
            visible: false
            PressableButton { objectName: "buttonBelow"; label: "Login Now"; width: 40; height: 20 }
        }
        Item {
            id: topPage
            anchors.fill: parent
            PressableButton { objectName: "buttonOnTop"; label: "Create New Project"; width: 40; height: 20 }
        }
    }
    Rectangle {
        objectName: "SplashScreen"; visible: false; width: 100; height: 20
        Txt { objectName: "splashWords"; text: "We manage your project" }
    }
}
)";

} // namespace

class TestAccessibilityAudit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As with a screen reader running.
        QAccessible::setActive(true);
        m_view = std::make_unique<ShellView>(kScreen);
        QVERIFY(m_view->ready);
        m_faults = orbel::test::accessibilityFaults(&m_view->window);
    }
    void cleanupTestCase() { m_view.reset(); }

    // Each fault is found, and nothing done right is reported.
    void findsEachFault_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("faulty");
        QTest::newRow("named button") << "named" << false;
        QTest::newRow("button without a name") << "unnamedButton" << true;
        QTest::newRow("mouse area standing as a button without a name") << "areaButton" << true;
        QTest::newRow("shared text element") << "sentence" << false;
        // Qt 6.4 leaves a plain text out of the tree; ours say what they are.
        QTest::newRow("plain text without a role") << "plainText" << true;
        QTest::newRow("text hidden from readers") << "hiddenWords" << true;
        QTest::newRow("decoration") << "dots" << false;
        QTest::newRow("text not shown") << "notShown" << false;
        QTest::newRow("label of a named button") << "labelled" << false;
        QTest::newRow("input box") << "email" << false;
        QTest::newRow("hidden-text input box") << "password" << false;
        QTest::newRow("control of a page below the top one") << "buttonBelow" << true;
        QTest::newRow("control of the top page") << "buttonOnTop" << false;
        QTest::newRow("text of the hidden splash") << "splashWords" << true;
    }
    void findsEachFault()
    {
        QFETCH(QString, object);
        QFETCH(bool, faulty);
        const auto mentions = std::count_if(m_faults.begin(), m_faults.end(), [&](const QString &fault) {
            return fault.contains(object + QStringLiteral(" [")) || fault.contains(object + QStringLiteral(" > "));
        });
        QVERIFY2(mentions == (faulty ? 1 : 0), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    void reportsNothingElse() { QCOMPARE(m_faults.size(), 6); }

private:
    std::unique_ptr<ShellView> m_view;
    QStringList m_faults;
};

QTEST_MAIN(TestAccessibilityAudit)
#include "test_accessibility_audit.moc"
