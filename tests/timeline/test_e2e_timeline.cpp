// The whole program on a local workspace: a signed-in user opens a project with tasks, opens its
// timeline, turns pages both ways, moves the zoom slider through its stops and goes back.

#include "account_journey.h"

#include "app/backends.h"
#include "backend/projects/project_copies.h"
#include "controllers/dashboard/project_controller.h"
#include "model/project.h"
#include "model/task.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QTest>

using namespace orbel;

namespace {

Task taskOf(const QString &title, const QString &start, const QString &end, const QString &status)
{
    Task t;
    t.taskTitle = title;
    t.phase = QStringLiteral("3D Design");
    t.startDate = start;
    t.endDate = end;
    t.status = status;
    t.priorityLevel = 2;
    return t;
}

QString shownText(test::AppDriver &app, const QString &objectName)
{
    QQuickItem *item = app.item(objectName);
    return item ? item->property("text").toString() : QString();
}

QStringList rowLabels(test::AppDriver &app)
{
    QList<QQuickItem *> labels = app.visibleItems(QStringLiteral("ganttRowLabel"));
    std::sort(labels.begin(), labels.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    QStringList texts;
    for (QQuickItem *label : labels)
        texts.append(label->property("text").toString());
    return texts;
}

void collectMonths(QQuickItem *item, QStringList &months)
{
    if (item->objectName() == QLatin1String("ganttMonthHeader"))
        months.append(item->property("month").toString());
    for (QQuickItem *child : item->childItems())
        collectMonths(child, months);
}

// The month headers of the page on show, left to right.
QStringList monthHeaders(QQuickItem *chart)
{
    QStringList months;
    collectMonths(chart->property("shownPage").value<QQuickItem *>(), months);
    return months;
}

void turnWith(test::AppDriver &app, QQuickItem *chart, const QString &button)
{
    app.click(button);
    QVERIFY(chart->property("turning").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!chart->property("turning").toBool(), 2000);
}

void clickSliderStop(test::AppDriver &app, int stop)
{
    QQuickItem *slider = app.item(QStringLiteral("ganttZoomSlider"));
    QVERIFY(slider);
    const double x =
        slider->property("leftPadding").toDouble() + stop / 3.0 * slider->property("availableWidth").toDouble();
    const QPointF at = slider->mapToScene(QPointF(x, slider->height() / 2));
    QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

} // namespace

class TestE2eTimeline : public QObject {
    Q_OBJECT
private slots:
    void openTheTimelineTurnPagesZoomAndGoBack();
};

void TestE2eTimeline::openTheTimelineTurnPagesZoomAndGoBack()
{
    test::TempWorkspace workspace;
    QVERIFY(workspace.isValid());
    StartupOptions options;
    options.workspaceDir = workspace.path();
    AppContext context;
    createBackends(options, context);
    test::AppDriver app(context);
    QVERIFY(app.window());
    int stateChanges = 0;
    QObject::connect(context.auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });
    QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
    test::signUp(app, stateChanges, QStringLiteral("Ada"), QStringLiteral("ada@example.com"),
                 QStringLiteral("analytical-engine"));
    if (QTest::currentTestFailed())
        return;

    // A project of Ada's with a task in each list, stored as the program stores them.
    const QString uid = app.session()->userId();
    const QString projectId = QStringLiteral("telescope1");
    DocumentStore &store = *context.store;
    ProjectCopy copy;
    copy.header = Project{projectId, "Telescope", "Grinding the mirror", "assign lead", "assign co-pilot"}.toJson();
    copy.members = {{uid, QStringLiteral("Ada")}};
    for (const Task &t :
         {taskOf("Polish", "2024/5/1", "2024/5/20", "inProgress"), taskOf("Grind", "2024/2/1", "2024/3/10", "todo"),
          taskOf("Order glass", "2024/1/15", "2024/1/20", "completed")})
        copy.tasks.append(t.toJson());
    test::await(ProjectCopies(store).writeCopy(uid, projectId, copy));

    app.waitUntilSettled();
    context.navigator.push(QStringLiteral("ProjectDashboard"), {{QStringLiteral("projectId"), projectId}});
    QTRY_COMPARE(app.stack().last(), QStringLiteral("ProjectDashboard"));
    QTRY_VERIFY(context.registry.find<ProjectController>());
    ProjectController *project = context.registry.find<ProjectController>();
    QTRY_COMPARE(
        project->todoTasks()->count() + project->inProgressTasks()->count() + project->completedTasks()->count(), 3);

    // The assets section with its timeline icon is not on the dashboard yet: the timeline is
    // pushed by name, as that icon does.
    app.waitUntilSettled();
    context.navigator.push(QStringLiteral("Timeline"));
    QTRY_COMPARE(app.stack().last(), QStringLiteral("Timeline"));
    app.waitUntilSettled();
    QTRY_COMPARE(rowLabels(app), (QStringList{"GRIND", "POLISH", "ORDER GLASS"}));
    QCOMPARE(shownText(app, QStringLiteral("timelineProjectTitle")), QStringLiteral("Telescope 2022"));
    QCOMPARE(shownText(app, QStringLiteral("timelineProjectSubtitle")), QStringLiteral("Grinding the mirror"));
    QQuickItem *chart = app.item(QStringLiteral("ganttChartView"));
    QVERIFY(chart);
    // The chart starts on the earliest start, 15 January.
    QCOMPARE(chart->property("firstDay").toDateTime(), QDate(2024, 1, 15).startOfDay());
    QCOMPARE(monthHeaders(chart).size(), 12);
    QCOMPARE(monthHeaders(chart).first(), QStringLiteral("JAN"));

    // Pages turn both ways and wrap around.
    turnWith(app, chart, QStringLiteral("ganttPrevious"));
    QCOMPARE(chart->property("page").toInt(), 11);
    turnWith(app, chart, QStringLiteral("ganttNext"));
    QCOMPARE(chart->property("page").toInt(), 0);
    turnWith(app, chart, QStringLiteral("ganttNext"));
    QCOMPARE(chart->property("page").toInt(), 1);
    // Page 1 at zoom 12 starts with block 2, 62 days after the first day: 17 March.
    QCOMPARE(monthHeaders(chart).first(), QStringLiteral("MAR"));

    // The slider sits below the chart: scroll it into view, then move it through its stops.
    QQuickItem *scroller = app.item(QStringLiteral("timelineScroller"));
    QVERIFY(scroller);
    scroller->setProperty("contentY",
                          std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
    app.waitUntilSettled();
    const QList<std::pair<int, int>> stops = {{0, 1}, {1, 5}, {2, 9}, {3, 12}};
    for (const auto &[stop, zoom] : stops) {
        clickSliderStop(app, stop);
        QTRY_COMPARE(chart->property("zoom").toInt(), zoom);
    }
    clickSliderStop(app, 0);
    QTRY_COMPARE(chart->property("zoom").toInt(), 1);
    QCOMPARE(monthHeaders(chart).size(), 1);

    // Back to the dashboard with the app bar's arrow.
    scroller->setProperty("contentY", 0);
    app.click(QStringLiteral("backArrow"));
    QTRY_COMPARE(app.stack().last(), QStringLiteral("ProjectDashboard"));
    app.waitUntilSettled();
    QVERIFY(app.visibleItems(QStringLiteral("ganttChartView")).isEmpty());
}

QTEST_MAIN(TestE2eTimeline)
#include "test_e2e_timeline.moc"
