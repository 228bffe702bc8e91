#include "ui/page_stack.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickWindow>

#include <utility>

namespace orbel {

PageStack::PageStack(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setFiltersChildMouseEvents(true);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { fade(value.toReal()); });
    connect(&m_animation, &QAbstractAnimation::finished, this, &PageStack::finish);
}

PageStack::~PageStack()
{
    m_animation.stop();
    for (const QPointer<QQuickItem> &page : std::as_const(m_owned))
        delete page.data();
}

void PageStack::setInitialItem(QQuickItem *item)
{
    if (m_initialItem == item)
        return;
    m_initialItem = item;
    Q_EMIT initialItemChanged();
    if (m_complete)
        showInitialItem();
}

void PageStack::setFadeDuration(int ms)
{
    if (m_fadeDuration == ms)
        return;
    m_fadeDuration = ms;
    Q_EMIT fadeDurationChanged();
}

void PageStack::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    showInitialItem();
}

// The initial item is the bottom page while nothing has been pushed.
void PageStack::showInitialItem()
{
    if (!m_initialItem || !m_pages.isEmpty())
        return;
    place(m_initialItem);
    m_pages.append(m_initialItem);
    m_initialItem->setFocus(true);
    changed(nullptr, 0);
}

QQuickItem *PageStack::get(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

QQuickItem *PageStack::push(const QVariant &page, const QVariantMap &properties)
{
    finish();
    QQuickItem *top = currentItem();
    const int oldDepth = depth();
    QQuickItem *item = make(page, properties);
    if (!item)
        return nullptr;
    m_pages.append(item);
    item->setFocus(true);
    if (top && m_fadeDuration > 0) {
        item->setOpacity(0);
        start({item, nullptr, top, {}});
    } else if (top) {
        top->setVisible(false);
    }
    changed(top, oldDepth);
    return item;
}

QQuickItem *PageStack::replaceAll(const QVariant &page, const QVariantMap &properties)
{
    finish();
    QQuickItem *top = currentItem();
    const int oldDepth = depth();
    QQuickItem *item = make(page, properties);
    if (!item)
        return nullptr;
    const QList<QQuickItem *> old = std::exchange(m_pages, {item});
    for (QQuickItem *page : old)
        if (page != top)
            drop(page);
    item->setFocus(true);
    if (top && m_fadeDuration > 0) {
        item->setOpacity(0);
        start({item, nullptr, nullptr, {top}});
    } else {
        drop(top);
    }
    changed(top, oldDepth);
    return item;
}

void PageStack::pop()
{
    if (m_pages.size() <= 1)
        return;
    finish();
    const int oldDepth = depth();
    QQuickItem *top = m_pages.takeLast();
    QQuickItem *revealed = m_pages.last();
    revealed->setOpacity(1);
    revealed->setVisible(true);
    revealed->setFocus(true);
    if (m_fadeDuration > 0)
        start({nullptr, top, nullptr, {top}});
    else
        drop(top);
    changed(top, oldDepth);
}

QQuickItem *PageStack::make(const QVariant &page, const QVariantMap &properties)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        qmlWarning(this) << "PageStack: no QML engine to make a page with";
        return nullptr;
    }
    if (auto *component = qobject_cast<QQmlComponent *>(page.value<QObject *>()))
        return makeFrom(*component, properties);
    QUrl url = page.toUrl();
    if (QQmlContext *context = qmlContext(this))
        url = context->resolvedUrl(url);
    QQmlComponent component(engine, url);
    return makeFrom(component, properties);
}

// Made inside the stack and at its size, so that the page's bindings first see where it lives.
QQuickItem *PageStack::makeFrom(QQmlComponent &component, const QVariantMap &properties)
{
    if (!component.isReady()) {
        qmlWarning(this) << "PageStack: cannot make " << component.url().toString() << ": "
                         << (component.isError() ? component.errorString() : QStringLiteral("not loaded"));
        return nullptr;
    }
    QQmlContext *context = component.creationContext() ? component.creationContext() : qmlContext(this);
    QObject *object = component.beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qmlWarning(this) << "PageStack: " << component.url().toString()
                         << " makes no Item: " << component.errorString();
        if (object)
            component.completeCreate();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    place(item);
    component.setInitialProperties(item, properties);
    component.completeCreate();
    if (component.isError()) {
        qmlWarning(this) << "PageStack: cannot make " << component.url().toString() << ": " << component.errorString();
        delete item;
        return nullptr;
    }
    m_owned.append(item);
    return item;
}

void PageStack::place(QQuickItem *page)
{
    page->setParentItem(this);
    page->setPosition(QPointF(0, 0));
    page->setSize(size());
}

void PageStack::drop(QQuickItem *page)
{
    if (!page)
        return;
    page->setParentItem(nullptr);
    if (m_owned.removeAll(page) > 0)
        page->deleteLater();
}

void PageStack::start(Change change)
{
    m_change = std::move(change);
    setBusy(true);
    fade(0);
    m_animation.setDuration(m_fadeDuration);
    m_animation.start();
}

void PageStack::fade(qreal progress)
{
    if (m_change.entering)
        m_change.entering->setOpacity(progress);
    if (m_change.leaving)
        m_change.leaving->setOpacity(1 - progress);
}

void PageStack::finish()
{
    if (!m_busy)
        return;
    m_animation.stop();
    const Change change = std::exchange(m_change, {});
    if (change.entering)
        change.entering->setOpacity(1);
    if (change.covered && !m_pages.isEmpty() && change.covered != m_pages.last())
        change.covered->setVisible(false);
    for (const QPointer<QQuickItem> &page : change.dropped)
        drop(page);
    setBusy(false);
}

void PageStack::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PageStack::changed(QQuickItem *oldTop, int oldDepth)
{
    if (depth() != oldDepth)
        Q_EMIT depthChanged();
    if (currentItem() != oldTop)
        Q_EMIT currentItemChanged();
}

void PageStack::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    const auto children = childItems();
    for (QQuickItem *page : children)
        page->setSize(newGeometry.size());
}

// While a change runs, presses meant for the pages go nowhere; the rest of a press begun before
// (a click that pushed a page, say) still reaches the item that holds it.
bool PageStack::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    if (!m_busy || event->type() == QEvent::UngrabMouse)
        return false;
    QQuickWindow *view = window();
    return view && !view->mouseGrabberItem();
}

} // namespace orbel
