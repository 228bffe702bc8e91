// The task forms' state and save rule: what each close leaves for the next opening, and what an
// add or an edit stores in every member's copy.
#include "controllers/dashboard/task_form.h"
#include "support/project_fixture.h"

using namespace orbel;
using namespace orbel::test;

namespace {

const QStringList kTaskKeys{"taskTitle", "phase",   "taskDescription", "pilot",        "copilot",
                            "startDate", "endDate", "status",          "priorityLevel"};

// A task's nine stored values in key order, the priority written as a number.
QStringList storedRow(const Document &task)
{
    QStringList row;
    for (const QString &key : kTaskKeys) {
        const auto value = task.value(key);
        row.append(!value              ? QStringLiteral("<none>")
                   : value->isString() ? value->toString()
                                       : QString::number(value->toInteger()));
    }
    return row;
}

QStringList row(const Task &task)
{
    return storedRow(Document{QString(), QString(), task.toJson()});
}

// Every member's copy, one row per stored task.
QList<QStringList> everyCopy(ProjectFixture &f)
{
    QList<QStringList> out;
    for (const QString &uid : kMembers)
        for (const Document &task : f.tasksOf(uid))
            out.append(QStringList{uid} + storedRow(task));
    return out;
}

QList<QStringList> inEveryCopy(const Task &task)
{
    QList<QStringList> out;
    for (const QString &uid : kMembers)
        out.append(QStringList{uid} + row(task));
    return out;
}

// A moment of the local calendar day.
QDateTime localDay(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 30));
}

// The form an "Edit" opens on `task`, given its stored fields as the task menu gives them.
void openOn(TaskForm &form, const Task &task)
{
    form.setEditing(true);
    form.setProperty("currentTitle", task.taskTitle);
    form.setProperty("currentDescription", task.taskDescription);
    form.setProperty("currentPhase", task.phase);
    form.setProperty("currentPilot", task.pilot);
    form.setProperty("currentCopilot", task.copilot);
    form.setProperty("currentStartDate", task.startDate);
    form.setProperty("currentEndDate", task.endDate);
    form.setProperty("currentStatus", task.status);
    form.setCurrentPriority(QVariant(task.priorityLevel));
}

// What fillEveryField() types and picks.
Task filledIn(Task task)
{
    task.taskTitle = QStringLiteral("Typed title");
    task.taskDescription = QStringLiteral("Typed description");
    task.phase = QStringLiteral("Optical Design");
    task.pilot = QStringLiteral("@Cy");
    task.copilot = QStringLiteral("@Bob");
    task.startDate = QStringLiteral("2025/1/5");
    task.endDate = QStringLiteral("2025/2/12");
    task.priorityLevel = task.priorityLevel == 1 ? 3 : 1;
    return task;
}

// Types into and picks in every field of an open form.
void fillEveryField(TaskForm &form)
{
    Task now;
    now.priorityLevel = form.priority();
    const Task typed = filledIn(now);
    form.setTitleController(typed.taskTitle);
    form.setDescriptionController(typed.taskDescription);
    form.setPhaseValue(typed.phase);
    form.setTaskPilot(typed.pilot);
    form.setTaskCoPilot(typed.copilot);
    form.setStartDateController(typed.startDate);
    form.setEndDateController(typed.endDate);
    form.setPriority(int(typed.priorityLevel));
}

Task grind()
{
    Task task = makeTask(QStringLiteral("Grind"), QStringLiteral("Both sides"), QStringLiteral("inProgress"));
    task.phase = QStringLiteral("Optical Design");
    task.copilot = QStringLiteral("@Bob");
    task.priorityLevel = 1;
    return task;
}

} // namespace

class TestTaskForm : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The forms' clock reads 6 March 2024 until a case moves it. The values are the program's,
        // not a form's: clear what an earlier case may have left, by the setters alone.
        TaskForm::setClock([] { return localDay(2024, 3, 6); });
        for (bool editing : {false, true}) {
            TaskForm form;
            form.setEditing(editing);
            form.setTitleController({});
            form.setDescriptionController({});
            form.setStartDateController({});
            form.setEndDateController({});
            form.setPhaseValue(editing ? QString() : QStringLiteral("3D Design"));
            form.setTaskPilot({});
            form.setTaskCoPilot({});
        }
    }

    // Every close, by "Cancel" or by saving, leaves the next opening of the same form empty: the
    // typed texts, the phase, pilot, co-pilot and picked dates are gone, and saving stores the
    // defaults (the add form's dates being the day of that close) or the task as it stands.
    void everyCloseResetsTheForm_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("add form, Cancel") << false << true;
        QTest::newRow("add form, Add Task") << false << false;
        QTest::newRow("edit form, Cancel") << true << true;
        QTest::newRow("edit form, Edit Task") << true << false;
    }
    void everyCloseResetsTheForm()
    {
        QFETCH(bool, editing);
        QFETCH(bool, cancelled);
        ProjectFixture f;
        f.seedProject();
        if (editing)
            f.seedTask(grind());
        f.open();

        {
            TaskForm first;
            first.setController(f.controller.get());
            if (editing)
                openOn(first, grind());
            fillEveryField(first);
            if (cancelled) {
                first.cancel();
            } else {
                QCOMPARE(first.save(), QString());
                QTRY_COMPARE(f.snacks(SnackBars::Success).size(), 1);
            }
        }
        const QList<QStringList> before = everyCopy(f);

        // Opened the next day.
        TaskForm::setClock([] { return localDay(2024, 3, 7); });
        TaskForm next;
        next.setController(f.controller.get());
        // The task as it is stored now: the first edit stored what was typed.
        const Task current = cancelled ? grind() : filledIn(grind());
        if (editing)
            openOn(next, current);
        const QStringList values{next.titleController(),  next.descriptionController(), next.phaseValue(),
                                 next.taskPilot(),        next.taskCoPilot(),           next.startDateController(),
                                 next.endDateController()};
        QCOMPARE(values, (QStringList{"", "", editing ? "" : "3D Design", "", "", "", ""}));
        QCOMPARE(next.priority(), editing ? int(current.priorityLevel) : 2);
        if (!editing) {
            QCOMPARE(next.startDateHint(), QStringLiteral("2024/3/6"));
            QCOMPARE(next.endDateHint(), QStringLiteral("2024/3/6"));
        }

        if (!editing)
            next.setTitleController(QStringLiteral("Second"));
        QCOMPARE(next.save(), QString());
        QTRY_COMPARE(f.snacks(SnackBars::Success).size(), cancelled ? 1 : 2);
        QList<QStringList> expected;
        if (editing) {
            // The task as it stood before, in every copy.
            expected = before;
        } else {
            Task added = makeTask(QStringLiteral("Second"), QString(), QStringLiteral("todo"));
            added.pilot = QString();
            added.startDate = QStringLiteral("2024/3/6");
            added.endDate = QStringLiteral("2024/3/6");
            expected = before + inEveryCopy(added);
            std::sort(expected.begin(), expected.end());
        }
        QList<QStringList> stored = everyCopy(f);
        std::sort(stored.begin(), stored.end());
        QCOMPARE(stored, expected);
    }

    // The add form refuses an empty name and keeps every value; a name of one space is a name.
    void addFormRefusesAnEmptyNameOnly()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        TaskForm form;
        form.setController(f.controller.get());
        form.setDescriptionController(QStringLiteral("Kept"));
        QCOMPARE(form.save(), QStringLiteral("Please fillout the taskname"));
        QCOMPARE(form.descriptionController(), QStringLiteral("Kept"));
        QTest::qWait(20);
        QVERIFY(f.tasksOf(kMembers.first()).isEmpty());

        form.setTitleController(QStringLiteral(" "));
        QCOMPARE(form.save(), QString());
        for (const QString &uid : kMembers)
            QTRY_COMPARE(column(f.tasksOf(uid), "taskTitle"), QStringList{" "});
    }

    // An edit stores the field the user changed and keeps every other as it was, in every copy;
    // the task keeps its status and is found by its previous title and description.
    void editStoresWhatChangedOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("title") << "taskTitle"
                               << "Polish";
        QTest::newRow("phase") << "phase"
                               << "3D Design";
        QTest::newRow("description") << "taskDescription"
                                     << "One side";
        QTest::newRow("pilot") << "pilot"
                               << "@Cy";
        QTest::newRow("co-pilot") << "copilot"
                                  << "@Cy";
        QTest::newRow("start date") << "startDate"
                                    << "2024/11/3";
        QTest::newRow("end date") << "endDate"
                                  << "2024/12/1";
        QTest::newRow("priority") << "priorityLevel"
                                  << "3";
    }
    void editStoresWhatChangedOnly()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        ProjectFixture f;
        f.seedProject();
        const Task task = grind();
        f.seedTask(task);
        f.seedTask(makeTask(QStringLiteral("Other"), QStringLiteral("Untouched"), QStringLiteral("todo")));
        f.open();

        TaskForm form;
        form.setController(f.controller.get());
        openOn(form, task);
        Task expected = task;
        if (field == "taskTitle")
            form.setTitleController(expected.taskTitle = typed);
        else if (field == "phase")
            form.setPhaseValue(expected.phase = typed);
        else if (field == "taskDescription")
            form.setDescriptionController(expected.taskDescription = typed);
        else if (field == "pilot")
            form.setTaskPilot(expected.pilot = typed);
        else if (field == "copilot")
            form.setTaskCoPilot(expected.copilot = typed);
        else if (field == "startDate")
            form.setStartDateController(expected.startDate = typed);
        else if (field == "endDate")
            form.setEndDateController(expected.endDate = typed);
        else if (field == "priorityLevel")
            form.setPriority(int(expected.priorityLevel = typed.toInt()));
        QCOMPARE(form.save(), QString());

        QTRY_COMPARE(f.snacks(SnackBars::Success), QStringList{"task updated successfully"});
        const Task other = makeTask(QStringLiteral("Other"), QStringLiteral("Untouched"), QStringLiteral("todo"));
        QList<QStringList> stored = everyCopy(f);
        QList<QStringList> wanted = inEveryCopy(expected) + inEveryCopy(other);
        std::sort(stored.begin(), stored.end());
        std::sort(wanted.begin(), wanted.end());
        QCOMPARE(stored, wanted);
    }

    // The edit form opens on the task's stored priority; anything but 1, 2 or 3 opens at 2.
    void editFormOpensOnTheStoredPriority_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("opened");
        QTest::newRow("1") << QVariant(qint64(1)) << 1;
        QTest::newRow("2") << QVariant(qint64(2)) << 2;
        QTest::newRow("3") << QVariant(qint64(3)) << 3;
        QTest::newRow("3 as a view's real") << QVariant(3.0) << 3;
        QTest::newRow("1 as an int") << QVariant(1) << 1;
        QTest::newRow("0") << QVariant(qint64(0)) << 2;
        QTest::newRow("99") << QVariant(qint64(99)) << 2;
        QTest::newRow("-3") << QVariant(qint64(-3)) << 2;
        QTest::newRow("1.5") << QVariant(1.5) << 2;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << 2;
        QTest::newRow("text high") << QVariant(QStringLiteral("high")) << 2;
        QTest::newRow("none") << QVariant() << 2;
    }
    void editFormOpensOnTheStoredPriority()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, opened);
        TaskForm form;
        form.setEditing(true);
        form.setProperty("currentPriority", stored);
        QCOMPARE(form.priority(), opened);
        form.cancel();
    }
};

QTEST_GUILESS_MAIN(TestTaskForm)
#include "test_task_form.moc"
