#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;

namespace orbel {

// A stack of pages (QML type "PageStack"), the top one shown and given focus:
// - push() makes a page from a URL or a Component with initial properties and lays it on top;
//   replaceAll() makes one that replaces every page; pop() takes the top page off, never the last.
//   `initialItem` is the bottom page before any push.
// - Pages fill the stack. A pushed page, or the one that replaces all, fades in from transparent
//   over `fadeDuration` ms while the page beneath stays whole; a pop shows the page beneath whole
//   at once while the leaving one fades out above it. Pages left beneath the top one are hidden
//   once the change is over; pages taken off are destroyed then (those the stack made; others
//   are only let go), so whatever they hold goes with them. A fadeDuration of 0 changes at once.
// - `busy` while a change runs; a new change first finishes the one under way. Presses meant for
//   the pages are held back while busy, except the rest of a press begun before.
// - The stack is a focus scope that gives its focus to the top page: when the stack holds the
//   keyboard focus, the new top page takes it.
class PageStack : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(QQuickItem *currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QQuickItem *initialItem READ initialItem WRITE setInitialItem NOTIFY initialItemChanged)
    Q_PROPERTY(int fadeDuration READ fadeDuration WRITE setFadeDuration NOTIFY fadeDurationChanged)
public:
    explicit PageStack(QQuickItem *parent = nullptr);
    ~PageStack() override;

    int depth() const { return int(m_pages.size()); }
    QQuickItem *currentItem() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }
    bool isBusy() const { return m_busy; }
    QQuickItem *initialItem() const { return m_initialItem; }
    void setInitialItem(QQuickItem *item);
    int fadeDuration() const { return m_fadeDuration; }
    void setFadeDuration(int ms);

    // `page` is a URL (or its text) or a Component. Returns the new page, or null when it could
    // not be made (the stack is then left as it was, and the errors are printed).
    Q_INVOKABLE QQuickItem *push(const QVariant &page, const QVariantMap &properties = {});
    Q_INVOKABLE QQuickItem *replaceAll(const QVariant &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pop();
    // The page at `index` from the bottom, or null.
    Q_INVOKABLE QQuickItem *get(int index) const;

Q_SIGNALS:
    void depthChanged();
    void currentItemChanged();
    void busyChanged();
    void initialItemChanged();
    void fadeDurationChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    // The change under way: the page fading in or out, the page to hide and the pages to let
    // go once it is over.
    struct Change {
        QPointer<QQuickItem> entering;
        QPointer<QQuickItem> leaving;
        QPointer<QQuickItem> covered;
        QList<QPointer<QQuickItem>> dropped;
    };

    void showInitialItem();
    QQuickItem *make(const QVariant &page, const QVariantMap &properties);
    QQuickItem *makeFrom(QQmlComponent &component, const QVariantMap &properties);
    void place(QQuickItem *page);
    void drop(QQuickItem *page);
    void start(Change change);
    void fade(qreal progress);
    void finish();
    void setBusy(bool busy);
    void changed(QQuickItem *oldTop, int oldDepth);

    QList<QQuickItem *> m_pages;
    // The pages this stack made, destroyed when they leave it.
    QList<QPointer<QQuickItem>> m_owned;
    QPointer<QQuickItem> m_initialItem;
    QVariantAnimation m_animation;
    Change m_change;
    int m_fadeDuration = 0;
    bool m_busy = false;
    bool m_complete = false;
};

} // namespace orbel
