#pragma once

#include "account_journey.h"
#include "controllers/dashboard/project_controller.h"

#include <QAccessible>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <functional>

// Steps between the screens, by mouse and keys only, shared by the suites that walk them.
namespace orbel::test {

// Clicks an item found by other means than its objectName alone.
inline void clickItem(AppDriver &app, QQuickItem *target)
{
    app.activate();
    app.waitUntilSettled();
    QVERIFY(target);
    const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, middle.toPoint());
}

// The one visible item of that name inside the visible item `within`.
inline QQuickItem *inside(AppDriver &app, const QString &within, const QString &name)
{
    QQuickItem *outer = app.item(within);
    if (!outer)
        return nullptr;
    QList<QQuickItem *> found;
    for (QQuickItem *candidate : app.visibleItems(name)) {
        for (QQuickItem *p = candidate; p; p = p->parentItem())
            if (p == outer) {
                found.append(candidate);
                break;
            }
    }
    return found.size() == 1 ? found.first() : nullptr;
}

// The first visible item of that name inside `container`, or nullptr.
inline QQuickItem *within(AppDriver &app, QQuickItem *container, const QString &name)
{
    for (QQuickItem *candidate : app.visibleItems(name))
        if (container && container->isAncestorOf(candidate))
            return candidate;
    return nullptr;
}

// Expands a task card of the board.
inline void expandTaskCard(AppDriver &app, QQuickItem *card)
{
    QVERIFY(card);
    QTRY_VERIFY(within(app, card, QStringLiteral("taskCardToggle")));
    clickItem(app, within(app, card, QStringLiteral("taskCardToggle")));
    QTRY_VERIFY(card->property("expanded").toBool());
    // The card grows open before its menu control settles in place.
    QTest::qWait(500);
}

// Opens the actions menu of an expanded task card.
inline void openTaskMenu(AppDriver &app, QQuickItem *card)
{
    QTRY_VERIFY(within(app, card, QStringLiteral("taskMenuButton")));
    clickItem(app, within(app, card, QStringLiteral("taskMenuButton")));
    QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskActionsMenu")));
}

// Presses the one visible item of that name as assistive tools do, through the press action
// of its accessible interface.
inline void pressAccessibly(AppDriver &app, const QString &objectName)
{
    app.waitUntilSettled();
    QQuickItem *target = app.item(objectName);
    QVERIFY2(target, qPrintable(QStringLiteral("no single visible item ") + objectName));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(objectName + QStringLiteral(" offers no press action")));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Waits until `page` is on top of the stack, drawn and done fading in.
inline void expectPage(AppDriver &app, const QString &page, int timeoutMs = 10000)
{
    QTRY_COMPARE_WITH_TIMEOUT(app.stack().isEmpty() ? QString() : app.stack().last(), page, timeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(app.item(page), timeoutMs);
    app.waitUntilSettled();
}

// One of the dashboard's shortcuts in its assets section: on narrow windows the section lives
// in a drawer opened from the app bar, on wide ones beside the board.
inline void useDashboardShortcut(AppDriver &app, const QString &shortcut)
{
    app.waitUntilSettled();
    QTRY_VERIFY(!app.anyPopupShown());
    if (!app.item(shortcut)) {
        QTRY_VERIFY(app.item(QStringLiteral("assetsMenuButton")));
        app.click(QStringLiteral("assetsMenuButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
    }
    QTRY_VERIFY(app.item(shortcut));
    app.click(shortcut);
}

// Back to the previous screen with the app bar's arrow.
inline void goBack(AppDriver &app, const QString &expectedPage)
{
    QTRY_VERIFY(app.item(QStringLiteral("backArrow")));
    app.click(QStringLiteral("backArrow"));
    expectPage(app, expectedPage);
}

// Called with the name of a place the steps have reached (a picker, a calendar, a form) while
// it is on screen: where a suite looks at what assistive tools see.
using StepWatch = std::function<void(const QString &where)>;

// Picks a day `months` months after the current one in the calendar opened from a task form's
// date field.
inline void pickTaskDate(AppDriver &app, const QString &field, int months, int day, const StepWatch &watch = {})
{
    app.wheelIntoView(field, QStringLiteral("taskFormScroll"));
    app.click(field);
    QTRY_VERIFY(app.drawerOpened(QStringLiteral("taskDatePicker")));
    for (int i = 0; i < months; ++i)
        app.click(QStringLiteral("datePickerNext"));
    if (watch)
        watch(QStringLiteral("date picker"));
    app.click(QStringLiteral("datePickerDay_%1").arg(day));
    app.click(QStringLiteral("datePickerOk"));
    QTRY_VERIFY(!app.drawerOpened(QStringLiteral("taskDatePicker")));
}

// A date as tasks store it: year, month and day joined by "/" without leading zeros.
inline QString storedTaskDate(int months, int day)
{
    const QDate d = QDate::currentDate().addMonths(months);
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(day);
}

// A task typed into the add task form with every field set: the pilot and co-pilot are
// members' names, the dates lie months after the current one.
struct TaskEntry {
    QString title;
    QString description;
    QString pilot;
    QString copilot;
    int startMonths = 1;
    int startDay = 5;
    int endMonths = 2;
    int endDay = 20;

    QString startDate() const { return storedTaskDate(startMonths, startDay); }
    QString endDate() const { return storedTaskDate(endMonths, endDay); }
};

// Fills every field of the open add task form: name and description typed, "Optical Design"
// from the phase list by keys, pilot and co-pilot from the member picker, both dates from the
// calendar, and "High Priority".
inline void fillEveryTaskField(AppDriver &app, const TaskEntry &task, const StepWatch &watch = {})
{
    app.wheelIntoView(QStringLiteral("taskNameField"), QStringLiteral("taskFormScroll"));
    app.type(QStringLiteral("taskNameField"), task.title);
    app.type(QStringLiteral("taskDescriptionField"), task.description);
    app.click(QStringLiteral("taskPhaseField"));
    QTest::keyClick(app.window(), Qt::Key_Down);
    QTest::keyClick(app.window(), Qt::Key_Down);
    QTest::keyClick(app.window(), Qt::Key_Return);
    QTRY_COMPARE(app.item(QStringLiteral("taskPhaseField"))->property("currentText").toString(),
                 QStringLiteral("Optical Design"));
    for (const auto &[field, who] :
         {std::pair{"taskPilotField", task.pilot}, std::pair{"taskCopilotField", task.copilot}}) {
        app.wheelIntoView(QString::fromLatin1(field), QStringLiteral("taskFormScroll"));
        app.click(QString::fromLatin1(field));
        QTRY_VERIFY(app.itemNamed(QStringLiteral("pickerItem"), who));
        if (watch)
            watch(QStringLiteral("member picker"));
        app.click(QStringLiteral("pickerItem"), who);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
    }
    QCOMPARE(app.item(QStringLiteral("taskPilotField"))->property("shown").toString(), QLatin1Char('@') + task.pilot);
    pickTaskDate(app, QStringLiteral("taskStartDateField"), task.startMonths, task.startDay, watch);
    pickTaskDate(app, QStringLiteral("taskEndDateField"), task.endMonths, task.endDay, watch);
    if (QTest::currentTestFailed())
        return;
    app.wheelIntoView(QStringLiteral("taskPriority_1"), QStringLiteral("taskFormScroll"));
    if (watch)
        watch(QStringLiteral("add task form"));
    app.click(QStringLiteral("taskPriority_1"));
}

// Follows the notes section's message area while a file is shared: every state it passes
// through ("starting", "progress", "finishing", "list"...) is appended to `looks` once.
inline void recordAreaStates(ProjectController *controller, QQuickItem *notes, QStringList &looks)
{
    const auto note = [notes, &looks] {
        const QString look = notes->property("areaState").toString();
        if (looks.isEmpty() || looks.last() != look)
            looks.append(look);
    };
    QObject::connect(controller, &ProjectController::isFileUploadingChanged, notes, note);
    QObject::connect(controller, &ProjectController::uploadProgressChanged, notes, note);
    QObject::connect(controller, &ProjectController::isUploadFinishingChanged, notes, note);
}

// Answers the file dialog drawn in the window: picks `path`, or for a save goes to its folder
// and types its name, then accepts.
inline void answerFileDialog(AppDriver &app, const QString &path, bool save)
{
    QObject *drawn = nullptr;
    QTRY_VERIFY([&] {
        for (QObject *o : app.window()->findChildren<QObject *>())
            if (o->inherits("QQuickFileDialogImpl") && o->property("visible").toBool())
                drawn = o;
        return drawn != nullptr;
    }());
    if (save) {
        const QFileInfo info(path);
        drawn->setProperty("currentFolder", QUrl::fromLocalFile(info.path()));
        drawn->setProperty("fileName", info.fileName());
    } else {
        drawn->setProperty("selectedFile", QUrl::fromLocalFile(path));
    }
    QVERIFY(QMetaObject::invokeMethod(drawn, "accept"));
}

} // namespace orbel::test
