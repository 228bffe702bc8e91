#include "controllers/stored_entries_model.h"
#include "controllers/timeline/timeline_controller.h"
#include "controllers/timeline/timeline_events.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

using namespace orbel;

namespace {

Fields task(const QString &title, const QString &start, const QString &end, const QString &status = "todo")
{
    return {{"taskTitle", title}, {"phase", "3D Design"}, {"taskDescription", ""}, {"pilot", ""},       {"copilot", ""},
            {"startDate", start}, {"endDate", end},       {"status", status},      {"priorityLevel", 2}};
}

QDateTime midnight(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

QStringList labels(const TimelineEvents &built)
{
    QStringList out;
    for (const GanttAbsoluteEvent &e : built.events)
        out.append(e.label);
    return out;
}

} // namespace

class TestTimelineEvents : public QObject {
    Q_OBJECT
private slots:
    void parsesStoredDates_data();
    void parsesStoredDates();
    void eventAcrossTheYearEnd();
    void rowsKeepListOrderAndTheChartStartsAtTheEarliestStart();
    void unreadableDatesLeaveTheTaskOut();
    void absentTitleGivesAnEmptyLabel();
    void midnightsAsInLocalTime_data();
    void midnightsAsInLocalTime();
    void readsTheListsAsTheScreensReceiveThem();
    void theLastBuildWins();
    void followsTheListsItWasGiven();
    void headingShowsTheFixedYear();
};

void TestTimelineEvents::parsesStoredDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("two-digit month, one-digit day") << "2024/10/5" << QDate(2024, 10, 5);
    QTest::newRow("one-digit month, two-digit day") << "2024/3/17" << QDate(2024, 3, 17);
    QTest::newRow("both one digit") << "2024/3/7" << QDate(2024, 3, 7);
    QTest::newRow("zero-padded as another writer might") << "2024/03/07" << QDate(2024, 3, 7);
    QTest::newRow("leap day") << "2024/2/29" << QDate(2024, 2, 29);
    QTest::newRow("dashes") << "2024-03-07" << QDate();
    QTest::newRow("day first") << "07/03/2024" << QDate();
    QTest::newRow("two-digit year") << "24/3/7" << QDate();
    QTest::newRow("no such day") << "2023/2/29" << QDate();
    QTest::newRow("month 13") << "2024/13/1" << QDate();
    QTest::newRow("two parts") << "2024/3" << QDate();
    QTest::newRow("four parts") << "2024/3/7/1" << QDate();
    QTest::newRow("spaces") << " 2024/3/7" << QDate();
    QTest::newRow("sign") << "2024/+3/7" << QDate();
    QTest::newRow("three-digit month") << "2024/003/7" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestTimelineEvents::parsesStoredDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> parsed = parseStoredTaskDate(text);
    QCOMPARE(parsed.has_value(), date.isValid());
    if (parsed) {
        QCOMPARE(*parsed, date);
        // What the task forms write reads back as the same day.
        QCOMPARE(parseStoredTaskDate(taskDateText(date)), std::optional<QDate>(date));
    }
}

void TestTimelineEvents::eventAcrossTheYearEnd()
{
    const TimelineEvents built = buildTimelineEvents({task("Mirror", "2023/12/20", "2024/1/10")}, {}, {});
    QCOMPARE(built.events.size(), 1);
    QCOMPARE(built.events[0].startDate, midnight(2023, 12, 20));
    QCOMPARE(built.events[0].endDate, midnight(2024, 1, 10));
    QCOMPARE(built.events[0].label, QString("Mirror"));
    QCOMPARE(built.firstDay(), QDate(2023, 12, 20));
}

void TestTimelineEvents::rowsKeepListOrderAndTheChartStartsAtTheEarliestStart()
{
    const TimelineEvents built = buildTimelineEvents(
        {task("Todo A", "2024/2/1", "2024/2/9"), task("Todo B", "2024/6/1", "2024/6/2")},
        {task("Doing", "2024/5/1", "2024/5/20", "inProgress")}, {task("Done", "2024/1/15", "2024/1/20", "completed")});
    QCOMPARE(labels(built), (QStringList{"Todo A", "Todo B", "Doing", "Done"}));
    QCOMPARE(built.startDates, (QList<QDateTime>{midnight(2024, 1, 15), midnight(2024, 2, 1), midnight(2024, 5, 1),
                                                 midnight(2024, 6, 1)}));
    QCOMPARE(built.firstDay(), QDate(2024, 1, 15));

    // In progress from 1 May and to do from 1 February: the chart starts on 1 February, the
    // to-do task in the first row.
    const TimelineEvents two = buildTimelineEvents({task("Plan", "2024/2/1", "2024/2/3")},
                                                   {task("Build", "2024/5/1", "2024/5/3", "inProgress")}, {});
    QCOMPARE(two.firstDay(), QDate(2024, 2, 1));
    QCOMPARE(labels(two), (QStringList{"Plan", "Build"}));
}

void TestTimelineEvents::unreadableDatesLeaveTheTaskOut()
{
    Fields noDates = task("No dates", "", "");
    noDates.remove("startDate");
    noDates.remove("endDate");
    Fields numberDate = task("Number", "", "2024/3/9");
    numberDate.insert("startDate", 20240301);
    const TimelineEvents built = buildTimelineEvents(
        {task("Kept", "2024/3/1", "2024/3/9"), task("Dashes", "2024-03-01", "2024/3/9"), noDates, numberDate},
        {task("Bad end", "2024/3/1", "next week", "inProgress")}, {});
    QCOMPARE(labels(built), QStringList{"Kept"});
    QCOMPARE(built.startDates.size(), 1);

    const TimelineEvents none = buildTimelineEvents({task("Dashes", "2024-03-01", "2024-03-09")}, {}, {});
    QVERIFY(none.events.isEmpty());
    QVERIFY(!none.firstDay().isValid());
}

void TestTimelineEvents::absentTitleGivesAnEmptyLabel()
{
    Fields untitled = task("", "2024/3/1", "2024/3/2");
    untitled.remove("taskTitle");
    const TimelineEvents built = buildTimelineEvents({}, {}, {untitled});
    QCOMPARE(built.events.size(), 1);
    QCOMPARE(built.events[0].label, QString());
}

void TestTimelineEvents::midnightsAsInLocalTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    // Days around the changes of summer time, in zones where the clocks move at 2 or 3 o'clock
    // and where they moved at midnight, so that day began at 1 o'clock.
    QTest::newRow("Berlin, spring") << QByteArray("Europe/Berlin") << QDate(2024, 3, 31);
    QTest::newRow("Berlin, day after spring") << QByteArray("Europe/Berlin") << QDate(2024, 4, 1);
    QTest::newRow("Berlin, autumn") << QByteArray("Europe/Berlin") << QDate(2024, 10, 27);
    QTest::newRow("Havana, no midnight") << QByteArray("America/Havana") << QDate(2024, 3, 10);
    QTest::newRow("Havana, two midnights") << QByteArray("America/Havana") << QDate(2024, 11, 3);
    QTest::newRow("Havana, after two midnights") << QByteArray("America/Havana") << QDate(2024, 11, 4);
    QTest::newRow("Sao Paulo, back an hour before") << QByteArray("America/Sao_Paulo") << QDate(2019, 2, 17);
    QTest::newRow("Berlin, spring in 2090") << QByteArray("Europe/Berlin") << QDate(2090, 3, 26);
    QTest::newRow("Berlin, 1890") << QByteArray("Europe/Berlin") << QDate(1890, 6, 1);
    QTest::newRow("Sao Paulo, no midnight") << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4);
    QTest::newRow("Sao Paulo, winter") << QByteArray("America/Sao_Paulo") << QDate(2024, 7, 1);
    QTest::newRow("Kolkata, half hours") << QByteArray("Asia/Kolkata") << QDate(2024, 1, 1);
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2024, 6, 30);
}

void TestTimelineEvents::midnightsAsInLocalTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    tzset();
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zoneBefore);
        else
            qunsetenv("TZ");
        tzset();
    });

    // The first instant whose local date is the day: local time, through the system's
    // conversion, reads it as the day and the instant before as the day before. (Where midnight
    // comes twice, the day's start in local time can come out as either, by what the system
    // converted before.)
    const auto isStartOf = [](const QDateTime &at, QDate d) {
        return at.toLocalTime().date() == d && at.addMSecs(-1).toLocalTime().date() == d.addDays(-1);
    };
    const QDate before = day.addDays(-10);
    const QString text = taskDateText(day);
    const TimelineEvents built =
        buildTimelineEvents({task("On the day", text, text), task("From the day", text, taskDateText(day.addDays(1)))},
                            {task("Up to the day", taskDateText(before), text)}, {});
    QCOMPARE(built.events.size(), 3);
    QVERIFY2(isStartOf(built.events[0].startDate, day),
             qPrintable(built.events[0].startDate.toString(Qt::ISODateWithMs)));
    QVERIFY(isStartOf(built.events[0].endDate, day));
    QVERIFY(isStartOf(built.events[1].endDate, day.addDays(1)));
    QVERIFY(isStartOf(built.events[2].startDate, before));
    QVERIFY(isStartOf(built.events[2].endDate, day));
    // Read back as dates as the chart reads them.
    QCOMPARE(built.events[0].startDate.date(), day);
    QCOMPARE(built.events[1].endDate.date(), day.addDays(1));
    QCOMPARE(built.startDates.size(), 3);
    QCOMPARE(built.startDates[0].date(), before);
    QCOMPARE(built.firstDay(), before);
}

void TestTimelineEvents::readsTheListsAsTheScreensReceiveThem()
{
    StoredEntriesModel todo;
    todo.append({"t1", "users/u/projects/p/tasks/t1", task("Stored", "2024/4/2", "2024/4/5")});
    const QVariantList inProgress{task("Plain", "2024/4/1", "2024/4/3", "inProgress").toVariantMap()};

    TimelineController controller;
    QSignalSpy changed(&controller, &TimelineController::eventsChanged);
    QSignalSpy building(&controller, &TimelineController::buildingChanged);
    controller.build(QVariant::fromValue(static_cast<QObject *>(&todo)), inProgress, QVariant());
    // The events are built on a worker: building until they are in.
    QVERIFY(controller.building());
    QCOMPARE(controller.eventCount(), 0);
    // A change to a list after the call is not in this build.
    todo.append({"t2", "users/u/projects/p/tasks/t2", task("Later", "2024/3/1", "2024/3/5")});
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(!controller.building());
    QCOMPARE(building.count(), 2);
    QCOMPARE(controller.eventCount(), 2);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"Stored", "Plain"}));
    QCOMPARE(controller.firstDay(), midnight(2024, 4, 1));
    QCOMPARE(controller.events()->events(), controller.timelineEvents().events);
}

void TestTimelineEvents::theLastBuildWins()
{
    // Many tasks in the first build, one in the second: the first can finish last, and its
    // events must not replace the second's.
    QVariantList many;
    for (int i = 0; i < 20000; ++i)
        many.append(task(QStringLiteral("Task %1").arg(i), "2024/1/1", "2024/1/9").toVariantMap());
    const QVariantList one{task("Only", "2024/5/1", "2024/5/2").toVariantMap()};

    TimelineController controller;
    QSignalSpy changed(&controller, &TimelineController::eventsChanged);
    controller.build(many, QVariant(), QVariant());
    controller.build(one, QVariant(), QVariant());
    QTRY_VERIFY(!controller.building());
    // Let the first build's result arrive too, had it been going to land.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(labels(controller.timelineEvents()), QStringList{"Only"});
    QCOMPARE(controller.events()->count(), 1);
}

void TestTimelineEvents::followsTheListsItWasGiven()
{
    StoredEntriesModel todo;
    StoredEntriesModel done;
    todo.append({"t1", "users/u/projects/p/tasks/t1", task("First", "2024/4/2", "2024/4/5")});
    const QVariantList inProgress{task("Plain", "2024/4/1", "2024/4/3", "inProgress").toVariantMap()};
    const auto list = [](StoredEntriesModel &m) { return QVariant::fromValue(static_cast<QObject *>(&m)); };

    TimelineController controller;
    QSignalSpy changed(&controller, &TimelineController::eventsChanged);
    controller.follow(list(todo), inProgress, list(done));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"First", "Plain"}));

    // Each kind of change a list makes shows; a burst of them gives one build.
    todo.append({"t2", "users/u/projects/p/tasks/t2", task("Second", "2024/3/1", "2024/3/5")});
    done.append({"t3", "users/u/projects/p/tasks/t3", task("Done", "2024/2/1", "2024/2/5", "completed")});
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"First", "Second", "Plain", "Done"}));
    QCOMPARE(controller.firstDay(), midnight(2024, 2, 1));

    todo.set(0, {"t1", "users/u/projects/p/tasks/t1", task("First renamed", "2024/4/2", "2024/4/5")});
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"First renamed", "Second", "Plain", "Done"}));

    todo.removeAt(1);
    QTRY_COMPARE(changed.count(), 4);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"First renamed", "Plain", "Done"}));

    todo.replace({});
    QTRY_COMPARE(changed.count(), 5);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"Plain", "Done"}));

    // A plain build ends the following; a list gone away is read as empty.
    controller.build(QVariant(), inProgress, list(done));
    QTRY_COMPARE(changed.count(), 6);
    todo.append({"t4", "users/u/projects/p/tasks/t4", task("Ignored", "2024/1/1", "2024/1/2")});
    QTest::qWait(200);
    QCOMPARE(changed.count(), 6);
    {
        StoredEntriesModel brief;
        controller.follow(list(brief), QVariant(), list(done));
        QTRY_COMPARE(changed.count(), 7);
    }
    done.append({"t5", "users/u/projects/p/tasks/t5", task("After", "2024/6/1", "2024/6/2", "completed")});
    QTRY_COMPARE(changed.count(), 8);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"Done", "After"}));
}

void TestTimelineEvents::headingShowsTheFixedYear()
{
    QCOMPARE(TimelineController::heading("Alpha"), QString("Alpha 2022"));
}

QTEST_MAIN(TestTimelineEvents)
#include "test_timeline_events.moc"
