// Stored documents with missing keys, values of the wrong kind and huge texts (a 1 MB title,
// 10,000 comments), opened on every screen of the program by mouse and keys: nothing crashes,
// and no screen holds the window up longer than the frame budget below.

#include "controllers/dashboard/project_controller.h"
#include "frame_meter.h"
#include "odd_documents.h"
#include "route_steps.h"

#include <QTest>

using namespace orbel;
using test::AppDriver;
using test::Oddity;

Q_DECLARE_METATYPE(orbel::test::Oddity)

namespace {

// The longest the window may go without drawing a frame while a screen opens on odd data. A
// freeze is what this catches, not slowness: a loaded test machine must stay well inside it.
constexpr qint64 kFrameBudgetMs = 2000;
// How long each screen is watched once it shows, for work that follows the first frame.
constexpr int kWatchAfterShownMs = 400;

struct Step {
    QString screen;
    qint64 longestGapMs;
    int frames;
};

class Steps {
public:
    explicit Steps(AppDriver &app) : m_meter(app.window()) {}

    void begin() { m_meter.restart(); }
    void end(const QString &screen)
    {
        QTest::qWait(kWatchAfterShownMs);
        m_steps.append({screen, m_meter.longestGapMs(), m_meter.frames()});
        qInfo("%s: longest gap between frames %lld ms over %d frames", qPrintable(screen), m_meter.longestGapMs(),
              m_meter.frames());
    }
    const QList<Step> &steps() const { return m_steps; }

private:
    test::FrameMeter m_meter;
    QList<Step> m_steps;
};

ProjectController *projectController(AppDriver &app)
{
    return app.context().registry.find<ProjectController>();
}

int taskCount(ProjectController *c)
{
    return c->todoTasks()->count() + c->inProgressTasks()->count() + c->completedTasks()->count();
}

qsizetype withCreated(const QList<Fields> &documents)
{
    return std::count_if(documents.begin(), documents.end(),
                         [](const Fields &f) { return f.contains(QStringLiteral("created")); });
}

} // namespace

class TestE2eOddDocuments : public QObject {
    Q_OBJECT
private slots:
    void everyScreenOnOddData_data()
    {
        QTest::addColumn<Oddity>("oddity");
        QTest::newRow("missing keys") << Oddity::MissingKeys;
        QTest::newRow("wrong types") << Oddity::WrongTypes;
        QTest::newRow("huge texts") << Oddity::HugeTexts;
    }
    void everyScreenOnOddData()
    {
        QFETCH(Oddity, oddity);
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        test::await(context.store->set(paths::user(ada.uid), test::oddUser(oddity, ada.uid, ada.email)));
        // Five ordinary projects beside the odd one, so the home screen offers "See all".
        for (int i = 1; i <= 5; ++i) {
            test::SeededProject filler;
            filler.header = Fields{{"title", QStringLiteral("Filler %1").arg(i)},
                                   {"subtitle", "Ordinary"},
                                   {"lead", "assign lead"},
                                   {"copilot", "assign co-pilot"}};
            test::seedProject(context, {ada}, filler);
        }
        for (const Fields &header : test::oddHeaders(oddity))
            test::seedProject(context, {ada}, test::SeededProject{header, {}, {}, {}, {}});
        const test::SeededProject odd = test::oddProject(oddity, {ada, bob});
        test::seedProject(context, {ada, bob}, odd);

        AppDriver app(context);
        QVERIFY(app.window());
        // Wide enough for the dashboard to show its assets and notes beside the board.
        app.window()->resize(2000, 1000);
        Steps steps(app);
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);

        steps.begin();
        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("seeAllTile")), 20000);
        steps.end(QStringLiteral("RecentProjects"));

        steps.begin();
        app.click(QStringLiteral("seeAllTile"));
        test::expectPage(app, QStringLiteral("SeeAllProjects"));
        // Only copies with a title and an id are offered.
        const QList<Fields> oddHeaders = test::oddHeaders(oddity);
        QTRY_COMPARE(app.visibleItems(QStringLiteral("projectTile")).size(), oddHeaders.isEmpty() ? 6 : 7);
        steps.end(QStringLiteral("SeeAllProjects"));

        const QString oddTitle = odd.header.string(QStringLiteral("title"));
        QQuickItem *oddTile = nullptr;
        for (QQuickItem *tile : app.visibleItems(QStringLiteral("projectTile")))
            if (tile->property("title").toString() == oddTitle)
                oddTile = tile;
        QVERIFY(oddTile);
        steps.begin();
        test::clickItem(app, oddTile);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(projectController(app));
        ProjectController *controller = projectController(app);
        QTRY_VERIFY_WITH_TIMEOUT(taskCount(controller) == odd.tasks.size(), 20000);
        // Notes and assets are read in the order of "created": the store leaves out what has none.
        QTRY_VERIFY_WITH_TIMEOUT(controller->comments()->count() == withCreated(odd.comments), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(controller->assets()->count() == withCreated(odd.assets), 20000);
        QTRY_VERIFY(app.item(QStringLiteral("dashboardBody")));
        steps.end(QStringLiteral("ProjectDashboard"));

        QTRY_VERIFY(app.item(QStringLiteral("notesSection")));

        // A task's edit form and the member picker it opens, from the last card of the board.
        QQuickItem *card = nullptr;
        for (const char *status : {"todo", "inProgress", "completed"}) {
            QQuickItem *list = app.item(QStringLiteral("taskList_") + status);
            for (QQuickItem *candidate : app.visibleItems(QStringLiteral("taskCard")))
                if (list && list->isAncestorOf(candidate))
                    card = candidate;
        }
        test::expandTaskCard(app, card);
        test::openTaskMenu(app, card);
        steps.begin();
        app.click(QStringLiteral("taskMenuEntry3"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("editTaskPopUp")));
        steps.end(QStringLiteral("Edit task form"));
        steps.begin();
        app.wheelIntoView(QStringLiteral("taskPilotField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskPilotField"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        steps.end(QStringLiteral("Task member picker"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        app.wheelIntoView(QStringLiteral("taskFormCancel"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        steps.begin();
        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        steps.end(QStringLiteral("Timeline"));
        test::goBack(app, QStringLiteral("ProjectDashboard"));

        steps.begin();
        test::useDashboardShortcut(app, QStringLiteral("manageMembersShortcut"));
        test::expectPage(app, QStringLiteral("ProjectMembersList"));
        steps.end(QStringLiteral("ProjectMembersList"));

        steps.begin();
        QTRY_VERIFY(app.item(QStringLiteral("manageMembersLink")));
        app.click(QStringLiteral("manageMembersLink"));
        test::expectPage(app, QStringLiteral("SelectProjectMembers"));
        steps.end(QStringLiteral("SelectProjectMembers"));

        steps.begin();
        QTRY_VERIFY(app.item(QStringLiteral("leadBox")));
        app.click(QStringLiteral("leadBox"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        steps.end(QStringLiteral("Lead picker"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));

        test::goBack(app, QStringLiteral("ProjectMembersList"));
        test::goBack(app, QStringLiteral("ProjectDashboard"));

        // Back home through the logo: the home screen is made anew on the same data.
        steps.begin();
        app.click(QStringLiteral("appBarLogo"));
        test::expectPage(app, QStringLiteral("RecentProjects"));
        steps.end(QStringLiteral("RecentProjects again"));

        // A project whose header is odd: the page says it cannot be loaded and offers a way out.
        if (!oddHeaders.isEmpty()) {
            app.click(QStringLiteral("seeAllTile"));
            test::expectPage(app, QStringLiteral("SeeAllProjects"));
            QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), oddHeaders.first().string("title")));
            steps.begin();
            app.click(QStringLiteral("projectTile"), oddHeaders.first().string("title"));
            test::expectPage(app, QStringLiteral("ProjectDashboard"));
            QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("dashboardLoadFailed")), 30000);
            steps.end(QStringLiteral("ProjectDashboard of an odd header"));
            app.click(QStringLiteral("dashboardHome"));
            test::expectPage(app, QStringLiteral("RecentProjects"));
        }

        QStringList over;
        for (const Step &s : steps.steps())
            if (s.longestGapMs > kFrameBudgetMs)
                over.append(QStringLiteral("%1: %2 ms").arg(s.screen).arg(s.longestGapMs));
        QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("frozen longer than %1 ms: ").arg(kFrameBudgetMs)
                                            + over.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestE2eOddDocuments)
#include "test_e2e_odd_documents.moc"
