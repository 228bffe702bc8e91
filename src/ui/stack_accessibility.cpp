#include "ui/stack_accessibility.h"

#include "ui/page_stack.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace orbel {

namespace {

// Whether Qt Quick gives the item a node of its own: it has an Accessible attached object (its
// role may not be set yet, as the node is asked for when that object is made) and is not ignored.
// Asking for the item's interface is no test: one made before the item was ignored stays cached.
bool hasAccessibleNode(const QObject *item)
{
    const auto children = item->children();
    for (const QObject *child : children)
        if (child->inherits("QQuickAccessibleAttached"))
            return !child->property("ignored").toBool();
    return false;
}

// The nearest items under `item` that have a node of their own, in the order Qt Quick lists
// them: an item without one hands on its children.
void collectNodes(QQuickItem *item, QList<QQuickItem *> &nodes)
{
    if (hasAccessibleNode(item)) {
        nodes.append(item);
        return;
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectNodes(child, nodes);
}

class StackAccessible : public QAccessibleObject {
public:
    explicit StackAccessible(PageStack *stack) : QAccessibleObject(stack) {}

    PageStack *stack() const { return static_cast<PageStack *>(object()); }

    QWindow *window() const override { return stack()->window(); }

    QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = stack()->window();
        const QQuickItem *content = window ? window->contentItem() : nullptr;
        for (QQuickItem *item = stack()->parentItem(); item && item != content; item = item->parentItem())
            if (hasAccessibleNode(item))
                return QAccessible::queryAccessibleInterface(item);
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }

    // The nodes of the top page; while a page change runs, those of every page that shows.
    QList<QQuickItem *> nodes() const
    {
        QList<QQuickItem *> nodes;
        PageStack *view = stack();
        if (!view->isBusy()) {
            if (QQuickItem *top = view->currentItem())
                collectNodes(top, nodes);
            return nodes;
        }
        const auto pages = view->childItems();
        for (QQuickItem *page : pages)
            if (page->isVisible())
                collectNodes(page, nodes);
        return nodes;
    }

    int childCount() const override { return int(nodes().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> all = nodes();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(nodes().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
    }

    QAccessible::Role role() const override { return QAccessible::LayeredPane; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !stack()->isVisible();
        return state;
    }

    QString text(QAccessible::Text) const override { return {}; }

    QRect rect() const override
    {
        QQuickItem *item = stack();
        QQuickWindow *window = item->window();
        if (!window)
            return {};
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
};

QAccessibleInterface *stackFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(PageStack::staticMetaObject.className()) || !hasAccessibleNode(object))
        return nullptr;
    auto *stack = qobject_cast<PageStack *>(object);
    if (!stack)
        return nullptr;
    return new StackAccessible(stack);
}

} // namespace

void installStackAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&stackFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace orbel
