// Every scroll area in qml/ is one of the project's own scroll types (OrbelFlickable,
// OrbelListView, OrbelGridView), which bounce at their ends and drag with touch and mouse but not
// with a pen. A plain Flickable, ListView, GridView or ScrollView anywhere else would scroll
// differently, so this test fails on one.

#include "qml_source.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// The line numbers (from 1) where a plain scroll type is instantiated.
QList<int> plainScrollAreas(const QString &qml)
{
    static const QRegularExpression plain(
        QStringLiteral(R"((?<![\w.])(?:\w+\.)?(Flickable|ListView|GridView|ScrollView)\s*\{)"));
    const QString code = orbel::test::withoutCommentsAndStrings(qml);
    QList<int> lines;
    for (auto it = plain.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        lines.append(int(code.left(match.capturedStart()).count(u'\n')) + 1);
    }
    return lines;
}

// The project's own scroll types are the one place the plain ones are used.
bool isOwnScrollType(const QString &path)
{
    const QFileInfo file(path);
    return file.dir().dirName() == QLatin1String("widgets") && file.fileName().startsWith(QLatin1String("Orbel"));
}

} // namespace

class TestScrollTypes : public QObject {
    Q_OBJECT
private slots:
    void findsPlainScrollAreas_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("a plain ListView") << "Item {\n    ListView { model: 3 }\n}" << QList<int>{2};
        QTest::newRow("Flickable without a space") << "Flickable{}" << QList<int>{1};
        QTest::newRow("a qualified ScrollView") << "Item {\n\n  Controls.ScrollView {\n  }\n}" << QList<int>{3};
        QTest::newRow("GridView as a delegate's root") << "Repeater { delegate: GridView {} }" << QList<int>{1};
        QTest::newRow("our own types") << "OrbelListView {}\nOrbelGridView {}\nOrbelFlickable {}" << QList<int>{};
        QTest::newRow("enum values") << "OrbelFlickable { boundsBehavior: Flickable.StopAtBounds }" << QList<int>{};
        QTest::newRow("attached properties") << "Item { ListView.onAdd: {} }" << QList<int>{};
        QTest::newRow("in a comment") << "// a ListView { } would do\n/* Flickable {} */" << QList<int>{};
        QTest::newRow("in a string") << "Loader { source: \"ListView { }\" }" << QList<int>{};
    }
    void findsPlainScrollAreas()
    {
        QFETCH(QString, qml);
        QFETCH(QList<int>, lines);
        QCOMPARE(plainScrollAreas(qml), lines);
    }

    void qmlTreeUsesOnlyTheProjectsScrollTypes()
    {
        int files = 0;
        const auto lines = [](const QString &qml) {
            QStringList out;
            for (int line : plainScrollAreas(qml))
                out.append(QString::number(line));
            return out;
        };
        const QStringList found = orbel::test::faultsInQmlTree(lines, files, &isOwnScrollType);
        QVERIFY(files > 10);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("use OrbelFlickable, OrbelListView or OrbelGridView at ")
                                             + found.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestScrollTypes)
#include "test_scroll_types.moc"
