#pragma once

#include "controllers/timeline/timeline_events.h"
#include "model/gantt_event_list.h"

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqml.h>

namespace orbel {

// The timeline screen's side: the chart events, built once from the open project's three task
// lists, and the texts around the chart. The events are built on a worker thread; `building`
// holds from the call until they are in.
class TimelineController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The events for the chart, passed on to the chart view as they are.
    Q_PROPERTY(orbel::GanttEventList *events READ events CONSTANT)
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)
    Q_PROPERTY(QDateTime firstDay READ firstDay NOTIFY eventsChanged)
    Q_PROPERTY(bool building READ building NOTIFY buildingChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
public:
    explicit TimelineController(QObject *parent = nullptr);

    GanttEventList *events() { return &m_eventList; }
    int eventCount() const { return int(m_events.events.size()); }
    QDateTime firstDay() const { return m_events.firstDay().startOfDay(); }
    const TimelineEvents &timelineEvents() const { return m_events; }
    bool building() const { return m_building; }
    static QString emptyText();

    // Takes each list as the project controller holds it (a list model of stored entries) or as
    // a plain list of field maps, as they are at the call; the last call's events win.
    Q_INVOKABLE void build(const QVariant &todoTasks, const QVariant &inProgressTasks, const QVariant &completedTasks);
    // Builds as build() does, then again whenever one of the lists that is a list model changes
    // (the project controller's lists follow the store while the project is open), a burst of
    // changes giving one build. A later follow() or build() ends the following.
    Q_INVOKABLE void follow(const QVariant &todoTasks, const QVariant &inProgressTasks, const QVariant &completedTasks);
    void setEvents(TimelineEvents events);

    // The heading over the subtitle: the title, a space and the year the chart has always shown.
    Q_INVOKABLE static QString heading(const QString &title);

Q_SIGNALS:
    void eventsChanged();
    void buildingChanged();

private:
    // Applies a build's events once the worker has them, unless a later build was asked for.
    QCoro::Task<> applyWhenBuilt(QFuture<TimelineEvents> built);
    void setBuilding(bool building);
    void stopFollowing();
    void rebuildFollowed();

    TimelineEvents m_events;
    bool m_building = false;
    int m_builds = 0; // calls of build(), so an earlier call's events never land after a later one's
    GanttEventList m_eventList;
    // The lists followed, todo, in progress, completed: a model, or a plain list as it was given.
    struct Followed {
        QPointer<QAbstractItemModel> model;
        QVariant plain;
    };
    QList<Followed> m_followed;
    QList<QMetaObject::Connection> m_followConnections;
    QTimer m_rebuildSoon;
};

// The stored tasks in a list as the screens receive it: a StoredEntriesModel, any list model
// with a "fields" role, or a list of field maps. Anything else gives no tasks.
QList<Fields> storedTaskFields(const QVariant &list);

// The chart's event list is a model type that knows nothing of QML; QML sees it unnamed.
struct GanttEventListForeign {
    Q_GADGET
    QML_FOREIGN(orbel::GanttEventList)
    QML_ANONYMOUS
};

} // namespace orbel
