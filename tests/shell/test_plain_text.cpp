// Every text element in qml/ shows its text as plain text. A text in automatic, styled, rich or
// Markdown format reads a stored title such as <img src="http://..."> as markup and fetches the
// picture, so any member could make every other member's program call an address of theirs.
// This test fails on a text element that could: a Text, Label, TextEdit or TextArea without
// `textFormat: ….PlainText` of its own, any other text format named anywhere, a placeholder or
// tool tip that is not a fixed text (the style draws them in automatic format), a control
// whose style draws a text that is not a fixed one in its own label, and a combo box whose
// style draws entries that are not fixed texts.

#include "qml_source.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// "file line: what is wrong" for each text element of the QML text that can render markup.
QStringList markupTexts(const QString &qml)
{
    static const QRegularExpression textElement(
        QStringLiteral(R"((?<![\w.])(?:\w+\.)?(Text|Label|TextEdit|TextArea)\s*\{)"));
    static const QRegularExpression plainFormat(
        QStringLiteral(R"((?:^|[\s;])textFormat\s*:\s*(?:Text|TextEdit)\.PlainText\s*(?:;|\n|$))"));
    static const QRegularExpression otherFormat(
        QStringLiteral(R"((?<![\w.])(?:Text|TextEdit|Qt)\.(AutoText|StyledText|RichText|MarkdownText)\b)"));
    static const QRegularExpression placeholder(
        QStringLiteral(R"((?<![\w.])(placeholderText|ToolTip\.text)\s*:([^\n;]*))"));
    static const QRegularExpression labelledControl(QStringLiteral(
        R"((?<![\w.])(?:\w+\.)?(Button|MenuItem|RadioButton|CheckBox|Switch|ToolButton|TabButton|RoundButton|DelayButton|ItemDelegate|CheckDelegate|RadioDelegate|SwitchDelegate|SwipeDelegate|MenuBarItem|ToolTip)\s*\{)"));
    static const QRegularExpression comboBox(QStringLiteral(R"((?<![\w.])(?:\w+\.)?ComboBox\s*\{)"));
    static const QRegularExpression ownModel(QStringLiteral(R"((?:^|[\s;])model\s*:([^\n;]*))"));
    static const QRegularExpression ownDelegate(QStringLiteral(R"((?:^|[\s;])delegate\s*:)"));
    static const QRegularExpression fixedList(QStringLiteral(R"(^\s*\[\s*(?:(?:""|'')\s*,?\s*)*\][\s}]*$)"));
    static const QRegularExpression ownText(QStringLiteral(R"((?:^|[\s;])text\s*:([^\n;]*))"));
    static const QRegularExpression ownContent(QStringLiteral(R"((?:^|[\s;])contentItem\s*:)"));
    // With the strings emptied, a fixed text is a pair of quotes and nothing else (but the end
    // of a block written on one line).
    static const QRegularExpression fixedText(QStringLiteral(R"(^\s*(?:""|'')[\s}]*$)"));

    const QString code = orbel::test::withoutCommentsAndStrings(qml);
    using orbel::test::lineAt;
    using orbel::test::ownProperties;
    QStringList found;
    for (auto it = textElement.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        if (!plainFormat.match(ownProperties(code, match.capturedEnd() - 1)).hasMatch())
            found.append(QStringLiteral("%1: %2 without textFormat: Text.PlainText")
                             .arg(lineAt(code, match.capturedStart()))
                             .arg(match.captured(1)));
    }
    for (auto it = otherFormat.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        found.append(QStringLiteral("%1: %2").arg(lineAt(code, match.capturedStart())).arg(match.captured()));
    }
    for (auto it = placeholder.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        if (!fixedText.match(match.captured(2)).hasMatch())
            found.append(QStringLiteral("%1: %2 that is not a fixed text")
                             .arg(lineAt(code, match.capturedStart()))
                             .arg(match.captured(1)));
    }
    for (auto it = labelledControl.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const QString own = ownProperties(code, match.capturedEnd() - 1);
        const auto text = ownText.match(own);
        if (text.hasMatch() && !fixedText.match(text.captured(1)).hasMatch() && !ownContent.match(own).hasMatch())
            found.append(QStringLiteral("%1: %2 whose style draws a text that is not a fixed one")
                             .arg(lineAt(code, match.capturedStart()))
                             .arg(match.captured(1)));
    }
    for (auto it = comboBox.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const QString own = ownProperties(code, match.capturedEnd() - 1);
        const auto model = ownModel.match(own);
        if (!ownDelegate.match(own).hasMatch() && !(model.hasMatch() && fixedList.match(model.captured(1)).hasMatch()))
            found.append(QStringLiteral("%1: ComboBox whose style draws entries that are not fixed texts")
                             .arg(lineAt(code, match.capturedStart())));
    }
    return found;
}

} // namespace

class TestPlainText : public QObject {
    Q_OBJECT
private slots:
    void findsTextThatCanRenderMarkup_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("Text in the default format")
            << "Item {\n    Text { text: title }\n}" << QStringList{"2: Text without textFormat: Text.PlainText"};
        QTest::newRow("plain Text") << "Text {\n    text: title\n    textFormat: Text.PlainText\n}" << QStringList{};
        QTest::newRow("plain on one line") << "Text { text: title; textFormat: Text.PlainText }" << QStringList{};
        QTest::newRow("the format of a child is not its own")
            << "Text {\n    text: title\n    Item { Text { textFormat: Text.PlainText } }\n}"
            << QStringList{"1: Text without textFormat: Text.PlainText"};
        QTest::newRow("a qualified Label")
            << "Controls.Label { text: name }" << QStringList{"1: Label without textFormat: Text.PlainText"};
        QTest::newRow("TextArea as the flickable's") << "Item {\n  TextArea.flickable: TextArea { }\n}"
                                                     << QStringList{"2: TextArea without textFormat: Text.PlainText"};
        QTest::newRow("plain TextArea") << "TextArea { textFormat: TextEdit.PlainText }" << QStringList{};
        QTest::newRow("TextEdit in rich text")
            << "TextEdit {\n    textFormat: TextEdit.RichText\n}"
            << QStringList{"1: TextEdit without textFormat: Text.PlainText", "2: TextEdit.RichText"};
        QTest::newRow("a format chosen at run time")
            << "Text {\n    textFormat: rich ? Text.StyledText : Text.PlainText\n}"
            << QStringList{"1: Text without textFormat: Text.PlainText", "2: Text.StyledText"};
        QTest::newRow("Markdown and automatic formats named anywhere")
            << "Item {\n    property int a: Text.MarkdownText\n    property int b: Text.AutoText\n}"
            << QStringList{"2: Text.MarkdownText", "3: Text.AutoText"};
        QTest::newRow("a placeholder from stored text") << "TextField {\n    placeholderText: task.title\n}"
                                                        << QStringList{"2: placeholderText that is not a fixed text"};
        QTest::newRow("a fixed placeholder") << "TextField { placeholderText: \"Add Comment...\" }" << QStringList{};
        QTest::newRow("a placeholder joined from a fixed text")
            << "TextField { placeholderText: \"Hint \" + name }"
            << QStringList{"1: placeholderText that is not a fixed text"};
        QTest::newRow("a menu entry of stored text")
            << "MenuItem {\n    text: modelData.text\n}"
            << QStringList{"1: MenuItem whose style draws a text that is not a fixed one"};
        QTest::newRow("a menu entry with its own label") << "MenuItem {\n    text: modelData.text\n    contentItem: "
                                                            "Text { text: parent.text; textFormat: Text.PlainText }\n}"
                                                         << QStringList{};
        QTest::newRow("a button of fixed text") << "Button { text: \"OK\" }" << QStringList{};
        QTest::newRow("a tool tip of stored text")
            << "Item {\n    ToolTip.text: task.title\n}" << QStringList{"2: ToolTip.text that is not a fixed text"};
        QTest::newRow("a combo box of fixed entries")
            << "ComboBox { model: [\"3D Design\", \"Optical Design\"] }" << QStringList{};
        QTest::newRow("a combo box of stored entries")
            << "ComboBox {\n    model: controller.phases\n}"
            << QStringList{"1: ComboBox whose style draws entries that are not fixed texts"};
        QTest::newRow("a combo box with its own entries")
            << "ComboBox {\n    model: controller.phases\n    delegate: Item { }\n}" << QStringList{};
        QTest::newRow("text only in comments and strings")
            << "// Text { }\n/* Label { textFormat: Text.RichText } */\nLoader { source: \"Text { }\" }"
            << QStringList{};
        QTest::newRow("the shared text element and enum values")
            << "Txt { text: title }\nItem { property int a: Text.AlignHCenter }" << QStringList{};
    }
    void findsTextThatCanRenderMarkup()
    {
        QFETCH(QString, qml);
        QFETCH(QStringList, found);
        QCOMPARE(markupTexts(qml), found);
    }

    void qmlTreeShowsOnlyPlainText()
    {
        int files = 0;
        const QStringList found = orbel::test::faultsInQmlTree(&markupTexts, files);
        QVERIFY(files > 10);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("text that can render markup at\n") + found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPlainText)
#include "test_plain_text.moc"
