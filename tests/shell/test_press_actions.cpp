// Every control in qml/ does through its accessible press what a click does. In Qt Quick 6.4 a
// Button's press action emits no clicked(), a RadioButton's checks it without clicked(), and a
// MenuItem or a ComboBox offers none at all, so a screen reader's "activate" misses the
// handlers the program hangs on clicks. This test fails on a control of those types, or a
// plain item that takes a button-like role, without an `Accessible.onPressAction` of its own.
// The project's own controls (PressableButton, TextLink) carry theirs where they are defined,
// and every control built on them inherits it.

#include "qml_source.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// "line: what is wrong" for each control of the QML text whose accessible press does nothing.
QStringList pressesWithoutEffect(const QString &qml)
{
    static const QRegularExpression control(QStringLiteral(
        R"((?<![\w.])(?:\w+\.)?(AbstractButton|Button|MenuItem|RadioButton|CheckBox|Switch|ToolButton|TabButton|RoundButton|DelayButton|ItemDelegate|CheckDelegate|RadioDelegate|SwitchDelegate|SwipeDelegate|MenuBarItem|ComboBox)\s*\{)"));
    static const QRegularExpression anyElement(QStringLiteral(R"((?<![\w.])(?:\w+\.)?([A-Z]\w*)\s*\{)"));
    // Items with no press of their own (ButtonBase clicks, but leaves the accessible press to
    // PressableButton); the project's controls built on PressableButton or TextLink inherit theirs.
    static const QRegularExpression plainItem(QStringLiteral(
        R"(^(?:\w+\.)?(Item|Rectangle|Image|MouseArea|Text|Label|Row|Column|Grid|FocusScope|Control|Pane|Frame|ButtonBase)\s*\{)"));
    static const QRegularExpression pressableRole(QStringLiteral(
        R"((?:^|[\s;])Accessible\.role\s*:\s*Accessible\.(Button|MenuItem|RadioButton|CheckBox|ComboBox|Link|PageTab)\b)"));
    static const QRegularExpression pressHandler(QStringLiteral(R"((?:^|[\s;])Accessible\.onPressAction\s*:)"));

    const QString code = orbel::test::withoutCommentsAndStrings(qml);
    QStringList found;
    for (auto it = anyElement.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const QString own = orbel::test::ownProperties(code, match.capturedEnd() - 1);
        if (pressHandler.match(own).hasMatch())
            continue;
        const auto role = pressableRole.match(own);
        if (control.match(match.captured()).hasMatch())
            found.append(QStringLiteral("%1: %2 without Accessible.onPressAction")
                             .arg(orbel::test::lineAt(code, match.capturedStart()))
                             .arg(match.captured(1)));
        else if (role.hasMatch() && plainItem.match(match.captured()).hasMatch())
            found.append(QStringLiteral("%1: %2 in the role %3 without Accessible.onPressAction")
                             .arg(orbel::test::lineAt(code, match.capturedStart()))
                             .arg(match.captured(1), role.captured(1)));
    }
    return found;
}

} // namespace

class TestPressActions : public QObject {
    Q_OBJECT
private slots:
    void findsControlsWhosePressDoesNothing_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a Button that only clicks") << "Item {\n    Button { text: \"OK\"; onClicked: done() }\n}"
                                                   << QStringList{"2: Button without Accessible.onPressAction"};
        QTest::newRow("a Button that presses as it clicks")
            << "Button {\n    onClicked: done()\n    Accessible.onPressAction: clicked()\n}" << QStringList{};
        QTest::newRow("a menu entry defined as a component")
            << "Menu {\n    component Entry: MenuItem { text: \"Edit\" }\n}"
            << QStringList{"2: MenuItem without Accessible.onPressAction"};
        QTest::newRow("a qualified RadioButton and a ComboBox")
            << "Controls.RadioButton { }\nComboBox { model: 3 }"
            << QStringList{"1: RadioButton without Accessible.onPressAction",
                           "2: ComboBox without Accessible.onPressAction"};
        QTest::newRow("the handler of a child is not its own")
            << "MenuItem {\n    Item { Accessible.onPressAction: go() }\n}"
            << QStringList{"1: MenuItem without Accessible.onPressAction"};
        QTest::newRow("an item in a button's role")
            << "Rectangle {\n    Accessible.role: Accessible.Button\n    Accessible.name: \"Day\"\n}"
            << QStringList{"1: Rectangle in the role Button without Accessible.onPressAction"};
        QTest::newRow("the button base in a button's role")
            << "ButtonBase {\n    Accessible.role: Accessible.Button\n    onClicked: go()\n}"
            << QStringList{"1: ButtonBase in the role Button without Accessible.onPressAction"};
        QTest::newRow("an item in a button's role with a handler")
            << "Rectangle { Accessible.role: Accessible.Button; Accessible.onPressAction: pick() }" << QStringList{};
        QTest::newRow("a text and the project's own controls")
            << "Txt { Accessible.role: Accessible.StaticText }\nPressableButton { label: \"Go\" }\n"
               "PressableButton { Accessible.role: Accessible.CheckBox }"
            << QStringList{};
        QTest::newRow("controls only in comments and strings")
            << "// Button { }\n/* MenuItem { } */\nLoader { source: \"Button { }\" }" << QStringList{};
    }
    void findsControlsWhosePressDoesNothing()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, found);
        QCOMPARE(pressesWithoutEffect(qml), found);
    }

    void everyControlPressesAsItClicks()
    {
        int files = 0;
        const QStringList found = orbel::test::faultsInQmlTree(&pressesWithoutEffect, files);
        QVERIFY(files > 10);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("accessible press without effect at\n") + found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPressActions)
#include "test_press_actions.moc"
