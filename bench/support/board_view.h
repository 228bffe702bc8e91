#pragma once

// What a task board shows, as the benches that draw one check it.

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <algorithm>

namespace orbel::bench {

inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The cards a board shows: every column with tasks has to be filled with cards from the top of
// its view to the bottom (or to its last task), or the frame does not show the board. Answers
// how many cards are in view, or -1 when a column falls short.
inline int cardsInView(QQuickWindow *window)
{
    int shown = 0;
    for (const char *status : {"todo", "inProgress", "completed"}) {
        QQuickItem *list = findItem(window->contentItem(), QStringLiteral("taskList_") + QLatin1String(status));
        const int count = list && list->isVisible() ? list->property("count").toInt() : 0;
        if (count == 0)
            continue;
        const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const auto *content = qvariant_cast<QQuickItem *>(list->property("contentItem"));
        int cards = 0;
        double top = view.bottom(), bottom = view.top();
        for (QQuickItem *card : content ? content->childItems() : QList<QQuickItem *>()) {
            const QRectF onScreen = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            if (card->objectName() != QLatin1String("taskCard") || !card->isVisible() || !onScreen.intersects(view))
                continue;
            ++cards;
            top = std::min(top, onScreen.top());
            bottom = std::max(bottom, onScreen.bottom());
        }
        if (cards == 0 || top > view.top() + 0.5 || (bottom < view.bottom() - 0.5 && cards < count))
            return -1;
        shown += cards;
    }
    return shown;
}

} // namespace orbel::bench
