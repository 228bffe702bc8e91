#include "controllers/stored_entries_model.h"
#include "controllers/timeline/timeline_controller.h"
#include "controllers/timeline/timeline_events.h"

#include <QSignalSpy>
#include <QTest>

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
    void readsTheListsAsTheScreensReceiveThem();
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

void TestTimelineEvents::readsTheListsAsTheScreensReceiveThem()
{
    StoredEntriesModel todo;
    todo.append({"t1", "users/u/projects/p/tasks/t1", task("Stored", "2024/4/2", "2024/4/5")});
    const QVariantList inProgress{task("Plain", "2024/4/1", "2024/4/3", "inProgress").toVariantMap()};

    TimelineController controller;
    QSignalSpy changed(&controller, &TimelineController::eventsChanged);
    controller.build(QVariant::fromValue(static_cast<QObject *>(&todo)), inProgress, QVariant());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(controller.eventCount(), 2);
    QCOMPARE(labels(controller.timelineEvents()), (QStringList{"Stored", "Plain"}));
    QCOMPARE(controller.firstDay(), midnight(2024, 4, 1));
    QCOMPARE(controller.events()->events(), controller.timelineEvents().events);
}

void TestTimelineEvents::headingShowsTheFixedYear()
{
    QCOMPARE(TimelineController::heading("Alpha"), QString("Alpha 2022"));
}

QTEST_MAIN(TestTimelineEvents)
#include "test_timeline_events.moc"
