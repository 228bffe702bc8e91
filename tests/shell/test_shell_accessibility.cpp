#include "shell_view.h"

#include "ui/accessible_alerts.h"

#include <QAccessible>
#include <QSignalSpy>

#include <functional>
#include <vector>

namespace {

// Stands in for a screen reader: records what is announced.
struct Heard {
    QAccessible::Event type;
    QObject *object;
};
std::vector<Heard> g_heard;
void hear(QAccessibleEvent *event)
{
    g_heard.push_back({event->type(), event->object()});
}

const QByteArray kScreen = R"(
Item {
    SnackBarHost { anchors.fill: parent }
    AccentButton { objectName: "accent"; label: "Add Task"; width: 200; height: 40 }
    TextLink { objectName: "link"; y: 60; text: "See all"; size: 16 }
    PopUpTextField { objectName: "email"; y: 120; hint: "Email" }
    PopUpTextField { objectName: "password"; y: 200; hint: "Password"; obscured: true }
    Txt { objectName: "sentence"; y: 280; width: 400; size: 22; text: "We manage your project" }
    LoadingIndicator { objectName: "spinner" }
    EndDrawerWidget { objectName: "drawer" }
}
)";

} // namespace

class TestShellAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        orbel::AccessibleAlerts::setSink(&hear);
        m_view = std::make_unique<ShellView>(kScreen);
        QVERIFY(m_view->ready);
    }
    void cleanupTestCase()
    {
        m_view.reset();
        orbel::AccessibleAlerts::setSink(nullptr);
    }

    // Opening the end drawer is announced, and its one control takes the keyboard focus.
    void endDrawerIsAnnounced()
    {
        g_heard.clear();
        QObject *drawer = m_view->find<QObject>("drawer");
        QVERIFY(drawer);
        QVERIFY(QMetaObject::invokeMethod(drawer, "open"));
        QObject *panel = m_view->find<QObject>("endDrawerPanel");
        QVERIFY(panel);
        QVERIFY(std::any_of(g_heard.begin(), g_heard.end(),
                            [&](const Heard &h) { return h.type == QAccessible::Alert && h.object == panel; }));
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Dialog);
        auto *logout = m_view->find("logoutButton");
        QVERIFY(logout);
        QTRY_VERIFY(logout->hasActiveFocus());
        QCOMPARE(QAccessible::queryAccessibleInterface(logout)->text(QAccessible::Name), QStringLiteral("LOGOUT"));
        QVERIFY(QMetaObject::invokeMethod(drawer, "close"));
        QTRY_VERIFY(!drawer->property("visible").toBool());
    }

    // Assistive tools see each control under its role and its visible label or hint.
    void rolesAndNames_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("accent button") << QByteArray("accent") << int(QAccessible::Button) << "Add Task";
        QTest::newRow("text link") << QByteArray("link") << int(QAccessible::Button) << "See all";
        QTest::newRow("text") << QByteArray("sentence") << int(QAccessible::StaticText) << "We manage your project";
        QTest::newRow("spinner") << QByteArray("spinner") << int(QAccessible::ProgressBar) << "Loading";
        QTest::newRow("input") << QByteArray("popUpField") << int(QAccessible::EditableText) << "Email";
    }
    void rolesAndNames()
    {
        QFETCH(QByteArray, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QObject *item = m_view->find<QObject>(object.constData());
        QVERIFY(item);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // A hidden-text field says so, is still identified by its hint, and does not give away
    // what was typed.
    void passwordField()
    {
        auto *box = m_view->find<QQuickItem>("password");
        QVERIFY(box);
        box->setProperty("text", QStringLiteral("hunter22"));
        QObject *node = box->findChild<QObject *>(QStringLiteral("popUpHiddenText"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(node);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().passwordEdit);
        // Qt gives a password edit no name; the hint reaches the reader as the description.
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Password"));
        QCOMPARE(iface->text(QAccessible::Value).size(), 8);
        QVERIFY(!iface->text(QAccessible::Value).contains(QStringLiteral("hunter22")));

        // Walking the tree from the window never reaches the real text.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *at) {
            QVERIFY(!at->text(QAccessible::Value).contains(QStringLiteral("hunter22")));
            QVERIFY(!at->text(QAccessible::Name).contains(QStringLiteral("hunter22")));
            for (int i = 0; i < at->childCount(); ++i)
                walk(at->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(&m_view->window));
    }

    // The required-field message is read with the field it belongs to.
    void validationMessageIsRead()
    {
        auto *box = m_view->find<QQuickItem>("email");
        QObject *field = box->findChild<QObject *>(QStringLiteral("popUpField"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        box->setProperty("text", QString());
        QMetaObject::invokeMethod(box, "validate");
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("This field is required"));
        box->setProperty("text", QStringLiteral("a@b.c"));
        QCOMPARE(iface->text(QAccessible::Description), QString());
    }

    // Buttons and links can be pressed through the accessibility interface.
    void pressActions_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::newRow("accent button") << QByteArray("accent");
        QTest::newRow("text link") << QByteArray("link");
    }
    void pressActions()
    {
        QFETCH(QByteArray, object);
        QObject *item = m_view->find<QObject>(object.constData());
        QSignalSpy clicked(item, SIGNAL(clicked()));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }

    // A snack bar is announced as an alert that carries its title and message.
    void snackBarIsAnnounced_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("success") << 0 << "Project created"
                                 << "Project created";
        QTest::newRow("error") << 1 << "Could not save"
                               << "Could not save";
        QTest::newRow("validation") << 2 << "Enter a valid e-mail"
                                    << "Error. Enter a valid e-mail";
    }
    void snackBarIsAnnounced()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, name);
        g_heard.clear();
        auto &bars = m_view->context.snackBars;
        if (kind == 0)
            bars.getSuccessSnackBar(text);
        else if (kind == 1)
            bars.getErrorSnackBar(text);
        else
            bars.showValidation(text);
        QObject *bar = m_view->find<QObject>("snackBar");
        QVERIFY(bar);
        const bool alerted = std::any_of(g_heard.begin(), g_heard.end(), [&](const Heard &h) {
            return h.type == QAccessible::Alert && h.object == bar;
        });
        QVERIFY(alerted);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

private:
    std::unique_ptr<ShellView> m_view;
};

QTEST_MAIN(TestShellAccessibility)
#include "test_shell_accessibility.moc"
