#include "ui/page_stack.h"

#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using orbel::PageStack;

namespace {

// A stack over the whole window with a placeholder for its bottom page, a control outside it,
// and the pages it is given: a plain one, one that counts its clicks, and one that cannot be made.
const QByteArray kScreen = R"(
import QtQuick
import Orbel.Core
Item {
    width: 400; height: 300
    property Component page: Rectangle { property string title: ""; color: "white" }
    property Component clickable: Item {
        property int clicks: 0
        MouseArea { anchors.fill: parent; onClicked: parent.clicks++ }
    }
    property Component broken: Item { required property string title }
    Item { objectName: "outside"; activeFocusOnTab: true; width: 10; height: 10 }
    PageStack {
        objectName: "stack"
        width: 400; height: 300
        initialItem: Item { objectName: "placeholder" }
    }
}
)";

// A page made from its file, as the program's pages are.
const QByteArray kPageFile = R"(
import QtQuick
Rectangle {
    required property int number
    property string title: ""
    Item { objectName: "inner"; focus: true }
}
)";

} // namespace

class TestPageStack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QVERIFY(m_pages.isValid());
        QFile file(m_pages.filePath(QStringLiteral("Page.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kPageFile);
        file.close();
        m_window.resize(400, 300);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(kScreen, QUrl(QStringLiteral("qrc:/page_stack_test.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_root->setParentItem(m_window.contentItem());
        m_stack = m_root->findChild<PageStack *>(QStringLiteral("stack"));
        QVERIFY(m_stack);
    }

    void cleanup()
    {
        m_root.reset();
        m_stack = nullptr;
    }

    // The placeholder is the bottom page; a page made from its file with its properties (a
    // required one among them) goes on top, filling the stack, and follows its size.
    void pushesAPageByUrlWithItsProperties()
    {
        QCOMPARE(m_stack->depth(), 1);
        QQuickItem *placeholder = m_stack->currentItem();
        QVERIFY(placeholder);
        QCOMPARE(placeholder->objectName(), QStringLiteral("placeholder"));
        QCOMPARE(placeholder->size(), QSizeF(400, 300));

        QSignalSpy depth(m_stack, &PageStack::depthChanged);
        QSignalSpy current(m_stack, &PageStack::currentItemChanged);
        QQuickItem *page = m_stack->push(pageUrl(), {{"number", 7}, {"title", "Seven"}});
        QVERIFY(page);
        QCOMPARE(page->property("number").toInt(), 7);
        QCOMPARE(page->property("title").toString(), QStringLiteral("Seven"));
        QCOMPARE(page->parentItem(), m_stack);
        QCOMPARE(page->size(), QSizeF(400, 300));
        QCOMPARE(m_stack->depth(), 2);
        QCOMPARE(m_stack->currentItem(), page);
        QCOMPARE(m_stack->get(0), placeholder);
        QCOMPARE(m_stack->get(1), page);
        QCOMPARE(m_stack->get(2), nullptr);
        QCOMPARE(depth.count(), 1);
        QCOMPARE(current.count(), 1);
        // At once: the page beneath is hidden straight away.
        QVERIFY(!m_stack->isBusy());
        QVERIFY(!placeholder->isVisible());

        m_stack->setSize(QSizeF(300, 200));
        QCOMPARE(page->size(), QSizeF(300, 200));
        QCOMPARE(placeholder->size(), QSizeF(300, 200));
    }

    // A page that cannot be made leaves the stack as it was.
    void aPageThatCannotBeMadeChangesNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("a missing file, pushed") << "Missing.qml" << false;
        QTest::newRow("a missing file, replacing all") << "Missing.qml" << true;
        QTest::newRow("a required property not given") << "broken" << false;
        QTest::newRow("a file without its required property") << "Page.qml" << true;
    }
    void aPageThatCannotBeMadeChangesNothing()
    {
        QFETCH(QString, page);
        QFETCH(bool, replaces);
        const QVariant what = page.endsWith(QLatin1String(".qml"))
                                  ? QVariant(QUrl::fromLocalFile(m_pages.filePath(page)))
                                  : m_root->property(page.toLatin1());
        QQuickItem *placeholder = m_stack->currentItem();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PageStack: ")));
        QQuickItem *made = replaces ? m_stack->replaceAll(what) : m_stack->push(what);
        QCOMPARE(made, nullptr);
        QCOMPARE(m_stack->depth(), 1);
        QCOMPARE(m_stack->currentItem(), placeholder);
        QVERIFY(placeholder->isVisible());
        QCOMPARE(m_stack->childItems().size(), 1);
    }

    // A push fades the new page in from transparent while the page beneath stays whole; once it
    // is in, the page beneath is hidden.
    void pushFadesInOverTheWholePageBeneath()
    {
        m_stack->setFadeDuration(300);
        QQuickItem *placeholder = m_stack->currentItem();
        QQuickItem *page = push();
        QVERIFY(m_stack->isBusy());
        QCOMPARE(page->opacity(), 0.0);
        QTRY_VERIFY(page->opacity() > 0.1 && page->opacity() < 0.9);
        QCOMPARE(placeholder->opacity(), 1.0);
        QVERIFY(placeholder->isVisible());
        QTRY_VERIFY(!m_stack->isBusy());
        QCOMPARE(page->opacity(), 1.0);
        QVERIFY(!placeholder->isVisible());
        QCOMPARE(placeholder->parentItem(), m_stack);
    }

    // A pop shows the page beneath whole at once and fades the leaving page out above it; the
    // leaving page is destroyed once it is out, and with it what it held.
    void popRevealsThePageBeneathWholeAndDestroysTheLeavingOne()
    {
        QQuickItem *first = push();
        QPointer<QQuickItem> second = push();
        QPointer<QObject> held = second->findChild<QObject *>(QStringLiteral("inner"));
        QVERIFY(!first->isVisible());
        m_stack->setFadeDuration(300);
        m_stack->pop();
        QCOMPARE(m_stack->depth(), 2);
        QCOMPARE(m_stack->currentItem(), first);
        QVERIFY(m_stack->isBusy());
        QVERIFY(first->isVisible());
        QCOMPARE(first->opacity(), 1.0);
        const auto children = m_stack->childItems();
        QVERIFY(children.indexOf(second) > children.indexOf(first));
        QTRY_VERIFY(second && second->opacity() < 0.9);
        QCOMPARE(first->opacity(), 1.0);
        QTRY_VERIFY(!m_stack->isBusy());
        QTRY_VERIFY(!second);
        QVERIFY(!held);

        // Never the last page.
        m_stack->pop();
        m_stack->pop();
        QCOMPARE(m_stack->depth(), 1);
        QVERIFY(m_stack->currentItem()->isVisible());
    }

    // Replacing every page takes the pages beneath the top off at once and the top one once the
    // new page has faded in; the pages the stack made are destroyed, the placeholder it was given
    // is only let go.
    void replaceAllLeavesTheNewPageAlone()
    {
        QPointer<QQuickItem> placeholder = m_stack->currentItem();
        QPointer<QQuickItem> first = push();
        QPointer<QQuickItem> second = push();
        m_stack->setFadeDuration(300);
        QQuickItem *page = m_stack->replaceAll(m_root->property("page"), {{"title", "Alone"}});
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), QStringLiteral("Alone"));
        QCOMPARE(m_stack->depth(), 1);
        QCOMPARE(m_stack->currentItem(), page);
        QVERIFY(m_stack->isBusy());
        QCOMPARE(page->opacity(), 0.0);
        QVERIFY(placeholder && !placeholder->parentItem());
        QVERIFY(second && second->isVisible() && second->opacity() == 1.0);
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!m_stack->isBusy());
        QTRY_VERIFY(!second);
        QVERIFY(placeholder);
        QCOMPARE(m_stack->childItems(), QList<QQuickItem *>{page});
        QCOMPARE(page->opacity(), 1.0);
    }

    // A change asked for while one runs first finishes that one.
    void aNewChangeFinishesTheOneUnderWay()
    {
        m_stack->setFadeDuration(1000);
        QQuickItem *placeholder = m_stack->currentItem();
        QQuickItem *first = push();
        QVERIFY(m_stack->isBusy());
        QPointer<QQuickItem> second = push();
        QCOMPARE(first->opacity(), 1.0);
        QVERIFY(!placeholder->isVisible());
        QVERIFY(first->isVisible());
        QCOMPARE(second->opacity(), 0.0);
        m_stack->pop();
        QCOMPARE(second->opacity(), 1.0);
        QVERIFY(m_stack->isBusy());
        m_stack->setFadeDuration(0);
        m_stack->pop();
        QVERIFY(!m_stack->isBusy());
        QTRY_VERIFY(!second);
        QCOMPARE(m_stack->depth(), 1);
        QCOMPARE(m_stack->currentItem(), placeholder);
        QVERIFY(placeholder->isVisible());
        QCOMPARE(placeholder->opacity(), 1.0);
    }

    // The top page holds the stack's focus: the keyboard focus moves to a new top page when the
    // stack holds it, and is not taken from a control outside.
    void theTopPageTakesTheFocus()
    {
        QQuickItem *outside = m_root->findChild<QQuickItem *>(QStringLiteral("outside"));
        QVERIFY(outside);
        m_stack->forceActiveFocus();
        QVERIFY(m_stack->currentItem()->hasActiveFocus());
        QQuickItem *first = push();
        QCOMPARE(m_window.activeFocusItem(), first);
        QQuickItem *second = m_stack->push(pageUrl(), {{"number", 2}});
        QCOMPARE(m_window.activeFocusItem(), second);
        m_stack->pop();
        QCOMPARE(m_window.activeFocusItem(), first);
        outside->forceActiveFocus();
        QQuickItem *third = push();
        QCOMPARE(m_window.activeFocusItem(), outside);
        QVERIFY(third->hasFocus());
        m_stack->replaceAll(m_root->property("page"));
        QCOMPARE(m_window.activeFocusItem(), outside);
        m_stack->forceActiveFocus();
        QCOMPARE(m_window.activeFocusItem(), m_stack->currentItem());
    }

    // While a change runs a press on the pages goes nowhere, but a press begun before it ends
    // where it began.
    void pressesWaitForTheChange()
    {
        QQuickItem *below = m_stack->push(m_root->property("clickable"));
        m_stack->setFadeDuration(300);
        const QPoint middle(200, 150);
        QTest::mousePress(&m_window, Qt::LeftButton, {}, middle);
        QQuickItem *above = m_stack->push(m_root->property("clickable"));
        QVERIFY(m_stack->isBusy());
        QTest::mouseRelease(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(below->property("clicks").toInt(), 1);
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(above->property("clicks").toInt(), 0);
        QCOMPARE(below->property("clicks").toInt(), 1);
        QTRY_VERIFY(!m_stack->isBusy());
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(above->property("clicks").toInt(), 1);
    }

private:
    QUrl pageUrl() const { return QUrl::fromLocalFile(m_pages.filePath(QStringLiteral("Page.qml"))); }
    QQuickItem *push()
    {
        QQuickItem *page = m_stack->push(m_root->property("page"));
        [&] { QVERIFY(page); }();
        return page;
    }

    QTemporaryDir m_pages;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    PageStack *m_stack = nullptr;
};

QTEST_MAIN(TestPageStack)
#include "test_page_stack.moc"
