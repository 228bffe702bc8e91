#include "accessibility_audit.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>
#include <functional>

namespace orbel::test {

namespace {

AuditCounts g_counts;

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ListItem:
        return true;
    default:
        return false;
    }
}

// Shown: visible, not faded out and not of zero size, all the way up.
bool shown(const QQuickItem *item)
{
    if (item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (!p->isVisible() || p->opacity() <= 0)
            return false;
    return true;
}

// "row > card > taskCardTitle": the objectNames from the page down, for the report.
QString where(const QQuickItem *item)
{
    QStringList names;
    for (const QQuickItem *p = item; p; p = p->parentItem()) {
        const QString name = p->objectName();
        if (!name.isEmpty())
            names.prepend(name);
    }
    const QString type = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    return (names.isEmpty() ? QStringLiteral("(unnamed)") : names.join(QStringLiteral(" > "))) + QStringLiteral(" [")
           + type + QLatin1Char(']');
}

QString normalised(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// Dots, bullets and dashes drawn as decoration say nothing a reader would speak.
bool saysSomething(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Whether a control the tree reaches inside `container` is named (or described) by `text`.
bool namesNeighbour(QQuickItem *container, const QString &text, const QSet<const QObject *> &reached)
{
    const auto children = container->childItems();
    for (QQuickItem *child : children) {
        if (reached.contains(child)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
            if (iface && isControl(iface->role())
                && (normalised(iface->text(QAccessible::Name)).contains(text)
                    || normalised(iface->text(QAccessible::Description)).contains(text)))
                return true;
        }
        if (namesNeighbour(child, text, reached))
            return true;
    }
    return false;
}

// The first item of that objectName in the tree of items from `item`, or nullptr.
const QQuickItem *findItem(const QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        if (const QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The page of the navigation stack that holds `item`, or nullptr outside the stack's pages.
const QQuickItem *pageOf(const QQuickItem *item, const QQuickItem *stack)
{
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p->parentItem() == stack)
            return p;
    return nullptr;
}

// Whether `item` belongs to a screen the user does not see: a page below the top one of the
// settled navigation stack, or the splash screen once it is hidden.
bool onAnotherScreen(const QQuickItem *item, const QQuickItem *stack)
{
    for (const QQuickItem *p = item; p; p = p->parentItem())
        if (p->objectName() == QLatin1String("SplashScreen") && !p->isVisible())
            return true;
    if (!stack || stack->property("busy").toBool())
        return false;
    const QQuickItem *page = pageOf(item, stack);
    return page && page != stack->property("currentItem").value<QQuickItem *>();
}

} // namespace

QStringList accessibilityFaults(QQuickWindow *window)
{
    QStringList faults;
    g_counts = {};
    if (!window)
        return {QStringLiteral("no window")};

    const QQuickItem *stack = findItem(window->contentItem(), QStringLiteral("navigationStack"));
    // Every object the tree reaches, as a screen reader walks it from the window.
    QSet<const QObject *> reached;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *at, int depth) {
        if (!at || !at->isValid() || depth > 200)
            return;
        ++g_counts.nodes;
        const QObject *object = at->object();
        reached.insert(object);
        const auto *item = qobject_cast<const QQuickItem *>(object);
        // Hidden or not, a node of a screen the user has left is one a reader can still list.
        if (item && onAnotherScreen(item, stack))
            faults.append(QStringLiteral("node of another screen (role %1, \"%2\"): %3")
                              .arg(int(at->role()))
                              .arg(at->text(QAccessible::Name).left(60), where(item)));
        const bool visible = !at->state().invisible && (!item || shown(item));
        if (visible && item && isControl(at->role())) {
            ++g_counts.controls;
            const bool named = !at->text(QAccessible::Name).trimmed().isEmpty()
                               || (at->state().passwordEdit && !at->text(QAccessible::Description).trimmed().isEmpty());
            if (!named)
                faults.append(QStringLiteral("unnamed control (role %1): %2").arg(int(at->role())).arg(where(item)));
        }
        for (int i = 0; i < at->childCount(); ++i)
            walk(at->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);

    // Every text drawn is read by itself or by the nearest named node around it.
    std::function<void(QQuickItem *)> texts = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (item->inherits("QQuickText") && shown(item)) {
            const QString text = normalised(item->property("text").toString());
            if (saysSomething(text)) {
                ++g_counts.texts;
                bool read = false;
                for (QQuickItem *p = item; p && !read; p = p->parentItem()) {
                    if (!reached.contains(p))
                        continue;
                    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p);
                    if (!iface)
                        continue;
                    const QString name = normalised(iface->text(QAccessible::Name));
                    const QString description = normalised(iface->text(QAccessible::Description));
                    if (name.isEmpty() && description.isEmpty())
                        continue;
                    read = name.contains(text) || description.contains(text);
                    break;
                }
                // A label beside the control it names, such as a hint over its input box.
                if (!read && item->parentItem())
                    read = namesNeighbour(item->parentItem(), text, reached);
                if (!read)
                    faults.append(QStringLiteral("text not read: \"%1\" at %2").arg(text.left(60), where(item)));
            }
        }
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            texts(child);
    };
    texts(window->contentItem());
    return faults;
}

AuditCounts lastAuditCounts()
{
    return g_counts;
}

} // namespace orbel::test
