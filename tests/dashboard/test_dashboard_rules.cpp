#include "controllers/dashboard/dashboard_layout.h"
#include "controllers/dashboard/dashboard_rules.h"
#include "controllers/dashboard/dashboard_texts.h"
#include "controllers/dashboard/task_due.h"
#include "controllers/dashboard/task_menu.h"
#include "model/task_date.h"

#include <QTest>

using namespace orbel::dashboard;

class TestDashboardRules : public QObject {
    Q_OBJECT
private slots:
    void roleTexts_data()
    {
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("copilot");
        QTest::addColumn<QString>("leadShown");
        QTest::addColumn<QString>("copilotShown");
        QTest::newRow("placeholders stay") << "assign lead"
                                           << "assign co-pilot"
                                           << "assign lead"
                                           << "assign co-pilot";
        QTest::newRow("members get @ and a space") << "Ada"
                                                   << "Bob Ray"
                                                   << "@Ada "
                                                   << "@Bob Ray ";
        // Each placeholder belongs to its own role only.
        QTest::newRow("swapped placeholders") << "assign co-pilot"
                                              << "assign lead"
                                              << "@assign co-pilot "
                                              << "@assign lead ";
        QTest::newRow("case counts") << "Assign lead"
                                     << "assign Co-pilot"
                                     << "@Assign lead "
                                     << "@assign Co-pilot ";
        QTest::newRow("empty") << ""
                               << ""
                               << "@ "
                               << "@ ";
    }
    void roleTexts()
    {
        QFETCH(QString, lead);
        QFETCH(QString, copilot);
        QFETCH(QString, leadShown);
        QFETCH(QString, copilotShown);
        QCOMPARE(leadText(lead), leadShown);
        QCOMPARE(copilotText(copilot), copilotShown);
    }

    void priorityLabels_data()
    {
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << QVariant(qint64(1)) << "High Priority";
        QTest::newRow("2") << QVariant(qint64(2)) << "Regular Priority";
        QTest::newRow("3") << QVariant(qint64(3)) << "Future Priority";
        QTest::newRow("0") << QVariant(qint64(0)) << "Future Priority";
        QTest::newRow("7") << QVariant(qint64(7)) << "Future Priority";
        QTest::newRow("-1") << QVariant(qint64(-1)) << "Future Priority";
        // Bad stored data never shows as one of the first two.
        QTest::newRow("absent") << QVariant() << "Future Priority";
        QTest::newRow("a text") << QVariant(QStringLiteral("high")) << "Future Priority";
        QTest::newRow("a number as text") << QVariant(QStringLiteral("1")) << "Future Priority";
        // What comes back from a view as a script number.
        QTest::newRow("1 as a real") << QVariant(1.0) << "High Priority";
        QTest::newRow("1.5") << QVariant(1.5) << "Future Priority";
    }
    void priorityLabels()
    {
        QFETCH(QVariant, level);
        QFETCH(QString, label);
        QCOMPARE(orbel::DashboardRules().priorityLabel(level), label);
        if (level.userType() == QMetaType::LongLong)
            QCOMPARE(priorityLabel(level.toLongLong()), label);
    }

    void cardMembers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("@name") << "@Ada"
                               << "Ada";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only @") << "@"
                                << "";
    }
    void cardMembers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(memberShownOnCard(stored), shown);
    }

    void taskDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("no padding") << QDate(2024, 3, 7) << "2024/3/7";
        QTest::newRow("5 January") << QDate(2025, 1, 5) << "2025/1/5";
        QTest::newRow("two digits") << QDate(2024, 11, 23) << "2024/11/23";
        QTest::newRow("last day of the picker") << QDate(2100, 1, 1) << "2100/1/1";
        QTest::newRow("invalid") << QDate() << "";
    }
    void taskDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(orbel::taskDateText(date), text);
        // The view hands in a local date-time; late in the evening it is still that day.
        if (date.isValid())
            QCOMPARE(orbel::DashboardRules().taskDateText(QDateTime(date, QTime(23, 59))), text);
    }

    // A card marks a passed end date, not one of today or later, nor on a completed task, nor
    // a date it cannot read.
    void pastEndDates_data()
    {
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("past");
        QTest::newRow("yesterday") << "2025/3/6"
                                   << "todo" << true;
        QTest::newRow("a year ago, in progress") << "2024/3/7"
                                                 << "inProgress" << true;
        QTest::newRow("today") << "2025/3/7"
                               << "todo" << false;
        QTest::newRow("tomorrow") << "2025/3/8"
                                  << "todo" << false;
        QTest::newRow("end of last month") << "2025/2/28"
                                           << "todo" << true;
        QTest::newRow("completed late") << "2025/3/6"
                                        << "completed" << false;
        QTest::newRow("an unknown status is not completed") << "2025/3/6"
                                                            << "done" << true;
        QTest::newRow("empty") << ""
                               << "todo" << false;
        QTest::newRow("another client's format") << "06/03/2025"
                                                 << "todo" << false;
        QTest::newRow("no such day") << "2025/2/30"
                                     << "todo" << false;
    }
    void pastEndDates()
    {
        QFETCH(QString, endDate);
        QFETCH(QString, status);
        QFETCH(bool, past);
        QCOMPARE(isPastEndDate(endDate, status, QDate(2025, 3, 7)), past);
    }

    void percentLabels_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("label");
        QTest::newRow("0.4 rounds up") << 0.4 << "1%";
        QTest::newRow("whole stays") << 37.0 << "37%";
        QTest::newRow("just above") << 37.01 << "38%";
        QTest::newRow("99.2") << 99.2 << "100%";
        QTest::newRow("zero") << 0.0 << "0%";
        QTest::newRow("not a number") << qQNaN() << "0%";
    }
    void percentLabels()
    {
        QFETCH(double, progress);
        QFETCH(QString, label);
        QCOMPARE(uploadPercentLabel(progress), label);
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("operations");
        const QStringList tail{"Edit", "Delete"};
        const QStringList tailOps{"edit", "delete"};
        QTest::newRow("todo") << "todo" << QStringList{"Add to Inprogress", "Add to Completed"} + tail
                              << QStringList{"addToInProgress", "addToCompleted"} + tailOps;
        QTest::newRow("inProgress") << "inProgress" << QStringList{"Add to Todo", "Add to Completed"} + tail
                                    << QStringList{"addToTodo", "addToCompleted"} + tailOps;
        QTest::newRow("completed") << "completed" << QStringList{"Add to Todo", "Add to Inprogress"} + tail
                                   << QStringList{"addToTodo", "addToInProgress"} + tailOps;
        QTest::newRow("another status") << "Completed" << QStringList{"Add to Todo", "Add to Inprogress"} + tail
                                        << QStringList{"addToTodo", "addToInProgress"} + tailOps;
        QTest::newRow("no status") << "" << QStringList{"Add to Todo", "Add to Inprogress"} + tail
                                   << QStringList{"addToTodo", "addToInProgress"} + tailOps;
    }
    void menuEntries()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, operations);
        const auto entries = taskMenuEntries(status);
        QCOMPARE(entries.size(), 4);
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].value, i + 1);
            QCOMPARE(entries[i].text, texts[i]);
            QCOMPARE(entries[i].operation, operations[i]);
        }
    }

    void panelsByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("assets");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("1199") << 1199.0 << false << false << false;
        QTest::newRow("1200") << 1200.0 << false << false << true;
        QTest::newRow("1499") << 1499.0 << false << false << true;
        QTest::newRow("1500") << 1500.0 << false << true << true;
        QTest::newRow("1800") << 1800.0 << false << true << true;
        QTest::newRow("1801") << 1801.0 << true << true << true;
        QTest::newRow("2200") << 2200.0 << true << true << true;
    }
    void panelsByWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, assets);
        QFETCH(bool, notes);
        QFETCH(bool, oneRow);
        QCOMPARE(dashboardPanels(width).assets, assets);
        QCOMPARE(dashboardPanels(width).notes, notes);
        QCOMPARE(boardColumnsInOneRow(width), oneRow);
    }
};

QTEST_GUILESS_MAIN(TestDashboardRules)
#include "test_dashboard_rules.moc"
