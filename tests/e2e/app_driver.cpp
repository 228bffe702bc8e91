#include "app_driver.h"

#include "app/session.h"
#include "controllers/accounts/auth_controller.h"
#include "ui/fonts.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <functional>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

namespace orbel::test {

namespace {

void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        out.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, name, out);
}

} // namespace

AppDriver::AppDriver(AppContext &context) : m_context(context)
{
    loadEmbeddedFonts();
    m_session = startUserInterface(context, m_engine);
    if (m_session)
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
}

AppDriver::~AppDriver() = default;

QList<QQuickItem *> AppDriver::visibleItems(const QString &objectName) const
{
    QList<QQuickItem *> out;
    if (m_window)
        collect(m_window->contentItem(), objectName, out);
    return out;
}

QQuickItem *AppDriver::item(const QString &objectName) const
{
    const auto items = visibleItems(objectName);
    return items.size() == 1 ? items.first() : nullptr;
}

QList<QObject *> AppDriver::objectsNamed(const QString &objectName) const
{
    if (!m_window)
        return {};
    // Popups belong to the item that declares them, and pages hang in the tree of items
    // without being anyone's child object; popups made for the window itself are its children.
    QList<QObject *> out = m_window->findChildren<QObject *>(objectName);
    QSet<QObject *> seen(out.begin(), out.end());
    const auto take = [&](QObject *o) {
        if ((objectName.isEmpty() || o->objectName() == objectName) && !seen.contains(o)) {
            seen.insert(o);
            out.append(o);
        }
    };
    QList<QQuickItem *> items{m_window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        take(item);
        for (QObject *child : item->children())
            if (!qobject_cast<QQuickItem *>(child))
                take(child);
        items.append(item->childItems());
    }
    return out;
}

namespace {

// A Qt Quick popup (menu, drawer) that is fully open, or one of our modal dialogs that is open.
bool isOpenDialog(QObject *o)
{
    return o->property("opened").toBool() || (o->property("isOpen").toBool() && o->property("visible").toBool());
}

} // namespace

bool AppDriver::drawerOpened(const QString &objectName) const
{
    const auto popups = objectsNamed(objectName);
    return std::any_of(popups.begin(), popups.end(), isOpenDialog);
}

bool AppDriver::anyPopupShown() const
{
    const auto objects = objectsNamed(QString());
    return std::any_of(objects.begin(), objects.end(), [](QObject *o) {
        return (o->inherits("QQuickPopup") && o->property("visible").toBool()) || isOpenDialog(o);
    });
}

void AppDriver::waitUntilSettled()
{
    // The stack takes no input while a page change is under way.
    auto *stack = m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("navigationStack")) : nullptr;
    QVERIFY(stack);
    QTRY_VERIFY(!stack->property("busy").toBool());
}

void AppDriver::activate()
{
    if (m_window->isActive())
        return;
    m_window->requestActivate();
    QTRY_VERIFY(m_window->isActive());
}

void AppDriver::click(const QString &objectName)
{
    activate();
    waitUntilSettled();
    QQuickItem *target = item(objectName);
    QVERIFY2(target, qPrintable(QStringLiteral("no single visible item ") + objectName));
    const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
}

void AppDriver::wheelIntoView(const QString &objectName, const QString &scrollArea)
{
    QQuickItem *area = item(scrollArea);
    QVERIFY2(area, qPrintable(QStringLiteral("no single visible scroll area ") + scrollArea));
    const QRectF visible = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    // Near the area's left edge, away from inner scroll areas and controls that take the wheel.
    const QPointF over(visible.left() + 110, visible.center().y());
    for (int turn = 0; turn < 80; ++turn) {
        QTRY_VERIFY(!area->property("moving").toBool());
        QQuickItem *target = item(objectName);
        QVERIFY2(target, qPrintable(QStringLiteral("no single visible item ") + objectName));
        const QRectF place = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        if (visible.contains(place)) {
            // A press while the area still glides would only stop it.
            QTest::qWait(400);
            return;
        }
        const int step = place.top() < visible.top() ? 120 : -120;
        QWheelEvent wheel(over, m_window->mapToGlobal(over), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Flickable reads the event times to pace the scroll.
        static ulong clock = 1000;
        clock += 200;
        wheel.setTimestamp(clock);
        QGuiApplication::sendEvent(m_window, &wheel);
        // The scroll runs on the event loop; let it move before looking again.
        QTest::qWait(60);
    }
    QQuickItem *target = item(objectName);
    const QRectF place = target ? target->mapRectToScene(QRectF(0, 0, target->width(), target->height())) : QRectF();
    QFAIL(qPrintable(QStringLiteral("%1 did not come into view: at %2,%3 %4x%5, the area at %6,%7 %8x%9")
                         .arg(objectName)
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height())
                         .arg(visible.x())
                         .arg(visible.y())
                         .arg(visible.width())
                         .arg(visible.height())));
}

void AppDriver::type(const QString &objectName, const QString &text)
{
    activate();
    waitUntilSettled();
    QQuickItem *box = item(objectName);
    QVERIFY2(box, qPrintable(QStringLiteral("no single visible input box ") + objectName));
    // An input box holds its field; a bare field is typed into directly.
    QQuickItem *field = box->findChild<QQuickItem *>(QStringLiteral("popUpField"));
    if (!field)
        field = box;
    const QPointF middle = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    QTRY_VERIFY(field->hasActiveFocus());
    for (const QChar c : text)
        QTest::keyClick(m_window, c.toLatin1());
    QCOMPARE(field->property("text").toString(), text);
}

QQuickItem *AppDriver::itemNamed(const QString &objectName, const QString &accessibleName) const
{
    const auto items = visibleItems(objectName);
    QList<QQuickItem *> named;
    for (QQuickItem *candidate : items) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(candidate);
        if (iface && iface->text(QAccessible::Name) == accessibleName)
            named.append(candidate);
    }
    return named.size() == 1 ? named.first() : nullptr;
}

void AppDriver::click(const QString &objectName, const QString &accessibleName)
{
    activate();
    waitUntilSettled();
    QQuickItem *target = itemNamed(objectName, accessibleName);
    QVERIFY2(target, qPrintable(QStringLiteral("no single visible %1 named %2").arg(objectName, accessibleName)));
    const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
}

QList<AppDriver::AccessibleNode> AppDriver::accessibleTree() const
{
    QList<AccessibleNode> out;
    if (!m_window)
        return out;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *at) {
        if (!at)
            return;
        out.append({int(at->role()), at->text(QAccessible::Name), at->text(QAccessible::Description),
                    bool(at->state().checked), bool(at->state().invisible)});
        for (int i = 0; i < at->childCount(); ++i)
            walk(at->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(m_window.data()));
    return out;
}

QStringList AppDriver::snackTitles() const
{
    QStringList out;
    for (const auto &s : m_context.snackBars.history())
        out.append(s.title);
    return out;
}

} // namespace orbel::test
