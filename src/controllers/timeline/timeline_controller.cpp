#include "controllers/timeline/timeline_controller.h"

#include "controllers/lifetime_guard.h"
#include "controllers/stored_entries_model.h"

#include <QAbstractItemModel>
#include <QCoroFuture>
#include <QJSValue>
#include <QtConcurrent>

namespace orbel {

namespace {

Fields fieldsFromMap(const QVariantMap &map)
{
    Fields fields;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariant &v = it.value();
        switch (v.typeId()) {
        case QMetaType::QString:
            fields.insert(it.key(), v.toString());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            fields.insert(it.key(), Value(v.toLongLong()));
            break;
        case QMetaType::Double:
            // Numbers from script arrive as doubles.
            fields.insert(it.key(), Value(qint64(v.toDouble())));
            break;
        default:
            fields.insert(it.key(), Value::null());
            break;
        }
    }
    return fields;
}

} // namespace

QList<Fields> storedTaskFields(const QVariant &list)
{
    QList<Fields> tasks;
    if (auto *object = list.value<QObject *>()) {
        if (auto *stored = qobject_cast<StoredEntriesModel *>(object)) {
            for (const Document &d : stored->documents())
                tasks.append(d.fields);
            return tasks;
        }
        if (auto *model = qobject_cast<QAbstractItemModel *>(object)) {
            const int role = model->roleNames().key(QByteArrayLiteral("fields"), -1);
            if (role < 0)
                return tasks;
            for (int row = 0; row < model->rowCount(); ++row)
                tasks.append(fieldsFromMap(model->data(model->index(row, 0), role).toMap()));
        }
        return tasks;
    }
    QVariant plain = list;
    if (plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    if (plain.canConvert<QVariantList>()) {
        for (const QVariant &entry : plain.toList())
            tasks.append(fieldsFromMap(entry.toMap()));
    }
    return tasks;
}

QString TimelineController::emptyText()
{
    return QStringLiteral(
        "There is currently no timeline view for the tasks,\n Please make new task to see thier chart view");
}

TimelineController::TimelineController(QObject *parent) : QObject(parent)
{
    // Long enough to take a reload's removes and inserts as one change, short against the time
    // a change elsewhere takes to reach the lists.
    m_rebuildSoon.setSingleShot(true);
    m_rebuildSoon.setInterval(50);
    connect(&m_rebuildSoon, &QTimer::timeout, this, &TimelineController::rebuildFollowed);
}

void TimelineController::follow(const QVariant &todoTasks, const QVariant &inProgressTasks,
                                const QVariant &completedTasks)
{
    stopFollowing();
    for (const QVariant &list : {todoTasks, inProgressTasks, completedTasks}) {
        auto *model = qobject_cast<QAbstractItemModel *>(list.value<QObject *>());
        m_followed.append(Followed{model, model ? QVariant() : list});
        if (!model)
            continue;
        const auto soon = [this] { m_rebuildSoon.start(); };
        m_followConnections << connect(model, &QAbstractItemModel::rowsInserted, this, soon)
                            << connect(model, &QAbstractItemModel::rowsRemoved, this, soon)
                            << connect(model, &QAbstractItemModel::rowsMoved, this, soon)
                            << connect(model, &QAbstractItemModel::dataChanged, this, soon)
                            << connect(model, &QAbstractItemModel::modelReset, this, soon);
    }
    rebuildFollowed();
}

void TimelineController::stopFollowing()
{
    for (const QMetaObject::Connection &c : std::as_const(m_followConnections))
        disconnect(c);
    m_followConnections.clear();
    m_followed.clear();
    m_rebuildSoon.stop();
}

void TimelineController::rebuildFollowed()
{
    if (m_followed.size() != 3)
        return;
    const auto listOf = [](const Followed &f) {
        return f.model ? QVariant::fromValue(static_cast<QObject *>(f.model.data())) : f.plain;
    };
    applyWhenBuilt(QtConcurrent::run(&buildTimelineEvents, storedTaskFields(listOf(m_followed[0])),
                                     storedTaskFields(listOf(m_followed[1])), storedTaskFields(listOf(m_followed[2]))));
}

void TimelineController::build(const QVariant &todoTasks, const QVariant &inProgressTasks,
                               const QVariant &completedTasks)
{
    stopFollowing();
    // The lists are read here, on the window's thread, where their models live; the worker's
    // copies share the tasks' fields with them.
    applyWhenBuilt(QtConcurrent::run(&buildTimelineEvents, storedTaskFields(todoTasks),
                                     storedTaskFields(inProgressTasks), storedTaskFields(completedTasks)));
}

QCoro::Task<> TimelineController::applyWhenBuilt(QFuture<TimelineEvents> built)
{
    const LifetimeGuard alive(this);
    const int build = ++m_builds;
    setBuilding(true);
    TimelineEvents events = co_await built;
    if (!alive || build != m_builds)
        co_return;
    setEvents(std::move(events));
    setBuilding(false);
}

void TimelineController::setBuilding(bool building)
{
    if (building == m_building)
        return;
    m_building = building;
    Q_EMIT buildingChanged();
}

void TimelineController::setEvents(TimelineEvents events)
{
    m_events = std::move(events);
    m_eventList.setEvents(m_events.events);
    Q_EMIT eventsChanged();
}

QString TimelineController::heading(const QString &title)
{
    return title + QStringLiteral(" 2022");
}

} // namespace orbel
