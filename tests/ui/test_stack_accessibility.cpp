#include "ui/stack_accessibility.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A control outside the stack, a stack with a role (its first page holds the sign-in controls)
// and a stack without one.
const QByteArray kScreen = R"(
import QtQuick
import Orbel.Core
Item {
    width: 400; height: 300
    function pushNext() { stack.fadeDuration = 0; stack.push(next, {}) }
    function popNow() { stack.fadeDuration = 0; stack.pop() }
    function pushAnimated() { stack.fadeDuration = 600; stack.push(next, {}) }
    property Component next: Item {
        Rectangle { Accessible.role: Accessible.Button; Accessible.name: "Create New Project"; width: 40; height: 20 }
    }
    Rectangle { Accessible.role: Accessible.Button; Accessible.name: "Menu"; width: 40; height: 20 }
    PageStack {
        id: stack
        objectName: "stack"
        y: 40; width: 400; height: 200
        Accessible.role: Accessible.LayeredPane
        initialItem: Item {
            Item {
                Rectangle { Accessible.role: Accessible.EditableText; Accessible.name: "Email"; width: 40; height: 20 }
                // Ignored once made, as a field with its text shown hands its node on.
                Rectangle { Accessible.role: Accessible.EditableText; Accessible.ignored: true; width: 40; height: 20 }
            }
            Rectangle { Accessible.role: Accessible.Button; Accessible.name: "Login Now"; y: 30; width: 40; height: 20 }
        }
    }
    PageStack {
        objectName: "plainStack"
        y: 250; width: 400; height: 50
        initialItem: Item {
            Rectangle { Accessible.role: Accessible.Button; Accessible.name: "Below"; width: 40; height: 20 }
        }
    }
}
)";

} // namespace

// A page stack with an accessible role lists only its shown pages: the controls of a page kept
// beneath the top one leave the accessibility tree, and come back when it is shown again.
class TestStackAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        orbel::installStackAccessibility();
        QAccessible::setActive(true);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_engine);
        component.setData(kScreen, QUrl(QStringLiteral("qrc:/stack_accessibility.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_window.resize(400, 300);
        m_root->setParentItem(m_window.contentItem());
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        m_stack = m_root->findChild<QQuickItem *>(QStringLiteral("stack"));
        QVERIFY(m_stack);
    }

    void listsTheShownPage()
    {
        QCOMPARE(names(), (QStringList{"Menu", "Email", "Login Now", "Below"}));
        QAccessibleInterface *stack = QAccessible::queryAccessibleInterface(m_stack);
        QVERIFY(stack);
        QCOMPARE(stack->role(), QAccessible::LayeredPane);
        QCOMPARE(stack->rect().size(), QSize(400, 200));
        QVERIFY(stack->rect().contains(stack->child(1)->rect()));
    }

    void leavesOutThePageBeneathTheTop()
    {
        push();
        QCOMPARE(names(), (QStringList{"Menu", "Create New Project", "Below"}));
    }

    void listsThePageAgainWhenItShows()
    {
        QVERIFY(QMetaObject::invokeMethod(m_root.get(), "popNow"));
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        QCOMPARE(names(), (QStringList{"Menu", "Email", "Login Now", "Below"}));
    }

    // Every node names as its parent the node it is listed under, and its index there, as a
    // screen reader walking up from a focused control expects.
    void treeIsConsistentBothWays()
    {
        for (int round = 0; round < 2; ++round) {
            std::function<void(QAccessibleInterface *)> check = [&](QAccessibleInterface *node) {
                for (int i = 0; i < node->childCount(); ++i) {
                    QAccessibleInterface *child = node->child(i);
                    QVERIFY(child);
                    QCOMPARE(child->parent(), node);
                    QCOMPARE(node->indexOfChild(child), i);
                    check(child);
                }
            };
            check(QAccessible::queryAccessibleInterface(&m_window));
            if (round == 0)
                push();
        }
    }

    // While a page fades in over another, both show and both are listed.
    void listsBothPagesWhileTheyChange()
    {
        QVERIFY(QMetaObject::invokeMethod(m_root.get(), "popNow"));
        QCOMPARE(m_stack->property("depth").toInt(), 1);
        QVERIFY(QMetaObject::invokeMethod(m_root.get(), "pushAnimated"));
        QVERIFY(m_stack->property("busy").toBool());
        QCOMPARE(names(), (QStringList{"Menu", "Email", "Login Now", "Create New Project", "Below"}));
        QTRY_VERIFY(!m_stack->property("busy").toBool());
        QCOMPARE(names(), (QStringList{"Menu", "Create New Project", "Below"}));
    }

    // A stack without an accessible node is left as Qt Quick lists it.
    void leavesAStackWithoutRoleAlone()
    {
        auto *plain = m_root->findChild<QQuickItem *>(QStringLiteral("plainStack"));
        QVERIFY(plain);
        QVERIFY(!QAccessible::queryAccessibleInterface(plain));
    }

private:
    void push()
    {
        QVERIFY(QMetaObject::invokeMethod(m_root.get(), "pushNext"));
        QTRY_VERIFY(!m_stack->property("busy").toBool());
    }

    // The names of the buttons and fields a screen reader reaches from the window, in its order.
    QStringList names() const
    {
        QStringList out;
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            if (node->role() == QAccessible::Button || node->role() == QAccessible::EditableText)
                out.append(node->text(QAccessible::Name));
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface *child = node->child(i))
                    walk(child);
        };
        walk(QAccessible::queryAccessibleInterface(const_cast<QQuickWindow *>(&m_window)));
        return out;
    }

    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    QQuickItem *m_stack = nullptr;
};

QTEST_MAIN(TestStackAccessibility)
#include "test_stack_accessibility.moc"
