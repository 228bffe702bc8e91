// The dashboard on the window sizes people have (laptop screens of 720 and 768 lines, a 1080
// screen with the window not maximised, tall monitors): every control of the board, the assets
// section and its shortcuts takes its own clicks, none lies on another, and what does not fit
// scrolls into view. Mouse events only.

#include "backend/auth/auth_service.h"
#include "hit_areas.h"
#include "route_steps.h"
#include "support/workspace_seed.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace orbel;
using test::AppDriver;

namespace {

test::SeededProject busyProject(const test::Account &lead, const test::Account &copilot)
{
    test::SeededProject rig;
    rig.header = Fields{{"title", "Lens Rig"},
                        {"subtitle", "A test bench for the new optics"},
                        {"lead", lead.name},
                        {"copilot", copilot.name}};
    const QStringList statuses{"todo", "inProgress", "completed"};
    for (int i = 0; i < 12; ++i)
        rig.tasks.append(Fields{{"taskTitle", QStringLiteral("Task %1").arg(i + 1)},
                                {"phase", "3D Design"},
                                {"taskDescription", "Align the mounts"},
                                {"pilot", "@" + lead.name},
                                {"copilot", "@" + copilot.name},
                                {"startDate", "2025/3/1"},
                                {"endDate", QStringLiteral("2025/4/%1").arg(i + 1)},
                                {"status", statuses[i % 3]},
                                {"priorityLevel", i % 3 + 1}});
    for (int i = 0; i < 8; ++i)
        rig.comments.append(Fields{{"type", i % 4 == 3 ? "file" : "text"},
                                   {"comment", i % 4 == 3 ? QStringLiteral("https://files.example/sheet%1.csv").arg(i)
                                                          : QStringLiteral("Note number %1").arg(i + 1)},
                                   {"username", i % 2 ? lead.name : copilot.name},
                                   {"filename", QStringLiteral("sheet%1.csv").arg(i)},
                                   {"created", Value::timestamp(QDateTime::currentDateTimeUtc().addSecs(i * 60))}});
    // More than any window shows at once.
    for (int i = 0; i < 30; ++i)
        rig.assets.append(Fields{{"type", Value::null()},
                                 {"path", QStringLiteral("https://example.org/plans/%1").arg(i)},
                                 {"pathName", QStringLiteral("Plans %1").arg(i + 1)},
                                 {"created", QString::number(1700000000 + i)}});
    return rig;
}

} // namespace

class TestE2eWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_local = std::make_unique<test::LocalAppWorkspace>();
        QVERIFY(m_local->isValid());
        AppContext &context = m_local->context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        // Five more, so the home screen offers "See all".
        for (int i = 1; i <= 5; ++i) {
            test::SeededProject project;
            project.header = Fields{{"title", QStringLiteral("Lens %1").arg(i)},
                                    {"subtitle", QStringLiteral("Optics bench %1").arg(i)},
                                    {"lead", ada.name},
                                    {"copilot", bob.name}};
            test::seedProject(context, {ada, bob}, project);
        }
        test::seedProject(context, {ada, bob}, busyProject(ada, bob));

        m_app = std::make_unique<AppDriver>(context);
        QVERIFY(m_app->window());
        m_app->window()->resize(2000, 1200);
        test::expectPage(*m_app, QStringLiteral("AuthScreen"));
        test::signIn(*m_app, ada.email, ada.password);
        // Through "See all", which holds every project whatever the order of the home screen's tiles.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->item(QStringLiteral("seeAllTile")), 20000);
        m_app->click(QStringLiteral("seeAllTile"));
        test::expectPage(*m_app, QStringLiteral("SeeAllProjects"));
        QTRY_VERIFY(m_app->itemNamed(QStringLiteral("projectTile"), QStringLiteral("Lens Rig")));
        m_app->click(QStringLiteral("projectTile"), QStringLiteral("Lens Rig"));
        test::expectPage(*m_app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app->visibleItems(QStringLiteral("taskCard")).size() >= 12, 10000);
        QTRY_VERIFY(m_app->item(QStringLiteral("assetRow_0")));
        QTRY_VERIFY(!m_app->item(QStringLiteral("snackBar")));
    }

    // A row that failed half-way leaves no dialog or drawer for the next one.
    void init()
    {
        for (int i = 0; i < 5 && m_app->anyPopupShown(); ++i) {
            for (const QString &cancel : {QStringLiteral("assetCancel"), QStringLiteral("taskFormCancel"),
                                          QStringLiteral("cancelProjectButton")})
                if (QQuickItem *button = m_app->item(cancel))
                    QMetaObject::invokeMethod(button, "clicked");
            QTest::keyClick(m_app->window(), Qt::Key_Escape);
            QTest::qWait(400);
        }
        if (m_app->drawerOpened(QStringLiteral("assetsDrawer")))
            QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(m_app->window()->width() - 10, m_app->window()->height() / 2));
        QTRY_VERIFY(!m_app->anyPopupShown());
        QTRY_VERIFY(!m_app->item(QStringLiteral("assetsDrawer")));
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_local.reset();
    }

    // Every window size: the controls of the page (and of the assets drawer where the section
    // lives in one) neither overlap nor hide, "Add asset" opens the asset form and "Add new
    // task" the task form.
    void dashboardControlsAtEverySize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (int width : {1300, 1600, 2000})
            for (int height : {600, 700, 768, 900, 1020, 1200})
                QTest::addRow("%dx%d", width, height) << width << height;
        // Common laptop screens, full width, and a small netbook one.
        QTest::newRow("1280x720") << 1280 << 720;
        QTest::newRow("1366x768") << 1366 << 768;
        QTest::newRow("1024x600") << 1024 << 600;
        // Short enough for the assets section to scroll.
        QTest::newRow("2000x480") << 2000 << 480;
    }
    void dashboardControlsAtEverySize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        AppDriver &app = *m_app;
        app.window()->resize(width, height);
        QTRY_COMPARE(app.window()->height(), height);
        QTRY_VERIFY(app.item(QStringLiteral("dashboardBody")));
        // Bindings and lists settle on the new size.
        QTest::qWait(200);
        QQuickItem *page = app.item(QStringLiteral("ProjectDashboard"));
        QVERIFY(page);
        const bool inDrawer = width <= 1800;
        QCOMPARE(bool(app.item(QStringLiteral("assetsMenuButton"))), inDrawer);
        const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
        saveScreenshot(size);
        expectSound(page, QStringLiteral("dashboard"));
        if (QTest::currentTestFailed())
            return;

        openAssets(inDrawer);
        if (inDrawer)
            saveScreenshot(size + QStringLiteral("-drawer"));
        expectSound(assetsSection(), QStringLiteral("assets section"));
        if (QTest::currentTestFailed())
            return;
        pressInSection(QStringLiteral("addAssetButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addAssetPopUp")));
        QVERIFY(!app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        saveScreenshot(size + QStringLiteral("-asset-form"));
        expectSound(app.item(QStringLiteral("dialogBox")), QStringLiteral("asset form"));
        if (QTest::currentTestFailed())
            return;
        app.wheelIntoView(QStringLiteral("assetCancel"), QStringLiteral("assetFormScroll"));
        app.click(QStringLiteral("assetCancel"));
        QTRY_VERIFY(!app.anyPopupShown() || (inDrawer && app.drawerOpened(QStringLiteral("assetsDrawer"))));

        openAssets(inDrawer);
        pressInSection(QStringLiteral("addNewTaskShortcut"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("addNewTaskPopUp")));
        QVERIFY(!app.drawerOpened(QStringLiteral("addAssetPopUp")));
        saveScreenshot(size + QStringLiteral("-task-form"));
        expectSound(app.item(QStringLiteral("dialogBox")), QStringLiteral("task form"));
        if (QTest::currentTestFailed())
            return;
        app.wheelIntoView(QStringLiteral("taskFormCancel"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormCancel"));
        QTRY_VERIFY(!app.anyPopupShown());
    }

    // The other screens on laptop screens and a small netbook one: each screen's and dialog's
    // controls neither overlap nor hide.
    void otherScreensAtEverySize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1280x720") << 1280 << 720;
        QTest::newRow("1366x768") << 1366 << 768;
        QTest::newRow("1024x600") << 1024 << 600;
    }
    void otherScreensAtEverySize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        AppDriver &app = *m_app;
        app.window()->resize(width, height);
        QTRY_COMPARE(app.window()->height(), height);
        const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        // Bindings and lists settle on the new size.
        QTest::qWait(200);

        test::useDashboardShortcut(app, QStringLiteral("manageMembersShortcut"));
        expectScreen(QStringLiteral("ProjectMembersList"), size);
        QTRY_VERIFY(app.item(QStringLiteral("manageMembersLink")));
        app.click(QStringLiteral("manageMembersLink"));
        expectScreen(QStringLiteral("SelectProjectMembers"), size);
        test::goBack(app, QStringLiteral("ProjectMembersList"));
        test::goBack(app, QStringLiteral("ProjectDashboard"));

        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        expectScreen(QStringLiteral("Timeline"), size);
        test::goBack(app, QStringLiteral("ProjectDashboard"));

        app.click(QStringLiteral("appBarLogo"));
        expectScreen(QStringLiteral("RecentProjects"), size);
        QTRY_VERIFY(app.item(QStringLiteral("seeAllTile")));
        app.click(QStringLiteral("initialBadge"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
        saveScreenshot(size + QStringLiteral("-end-drawer"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("endDrawer")));
        // Until it has slid out, the drawer's shade takes the clicks.
        QTRY_VERIFY(!app.item(QStringLiteral("logoutButton")));
        app.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("createProjectPopUp")));
        saveScreenshot(size + QStringLiteral("-create-project"));
        expectSound(app.item(QStringLiteral("dialogBox")), QStringLiteral("create project dialog"));
        expectWholeWords(app.item(QStringLiteral("dialogBox")), size + QStringLiteral(" create project dialog"));
        for (const char *button : {"cancelProjectButton", "confirmProjectButton"})
            expectCentredLabel(app.item(QString::fromLatin1(button)));
        app.click(QStringLiteral("cancelProjectButton"));
        QTRY_VERIFY(!app.anyPopupShown());

        app.click(QStringLiteral("seeAllTile"));
        expectScreen(QStringLiteral("SeeAllProjects"), size);
        QTRY_VERIFY(app.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Lens Rig")));
        app.click(QStringLiteral("projectTile"), QStringLiteral("Lens Rig"));
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(app.item(QStringLiteral("dashboardBody")));
    }

    // The sign-in screen's three boxes on the same sizes.
    void signInScreenAtEverySize_data() { otherScreensAtEverySize_data(); }
    void signInScreenAtEverySize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        AppDriver &app = *m_app;
        if (app.stack() != QStringList{QStringLiteral("AuthScreen")}) {
            int stateChanges = 0;
            QObject::connect(app.context().auth.get(), &AuthService::stateChanged, app.window(),
                             [&stateChanges] { ++stateChanges; });
            test::signOutFromTheDrawer(app, stateChanges);
        }
        app.window()->resize(width, height);
        QTRY_COMPARE(app.window()->height(), height);
        const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        expectScreen(QStringLiteral("AuthScreen"), size + QStringLiteral("-sign-in"));
        app.click(QStringLiteral("forgotPasswordLink"));
        QTRY_VERIFY(app.item(QStringLiteral("resetBox")));
        expectScreen(QStringLiteral("AuthScreen"), size + QStringLiteral("-reset"));
        app.click(QStringLiteral("backButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        app.click(QStringLiteral("toSignupButton"));
        QTRY_VERIFY(app.item(QStringLiteral("signupBox")));
        expectScreen(QStringLiteral("AuthScreen"), size + QStringLiteral("-sign-up"));
        app.click(QStringLiteral("toLoginButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
    }

private:
    // The page on top, settled, pictured and sound.
    void expectScreen(const QString &page, const QString &picture)
    {
        test::expectPage(*m_app, page);
        // Lists and pictures arrive.
        QTest::qWait(500);
        saveScreenshot(picture.contains(QLatin1Char('-')) ? picture : picture + QLatin1Char('-') + page);
        expectSound(m_app->item(page), page);
    }

    // Test artefacts: what each size looked like, in screenshots/window-sizes of the build folder.
    void saveScreenshot(const QString &name)
    {
        const QString folder = QStringLiteral("screenshots/window-sizes");
        QVERIFY(QDir().mkpath(folder));
        // Fades and list moves finish.
        QTest::qWait(100);
        const QImage image = m_app->window()->grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    // No two controls under `root` overlap, and each is on screen or can be scrolled there; a
    // dialog's controls lie inside its box.
    void expectSound(QQuickItem *root, const QString &where)
    {
        QVERIFY2(root, qPrintable(where + QStringLiteral(" is not shown")));
        const QList<test::HitArea> areas = test::hitAreas(root);
        QVERIFY2(areas.size() > 1, qPrintable(where + QStringLiteral(": no controls found")));
        QStringList faults = test::overlappingHitAreas(areas) + test::unreachableHitAreas(areas);
        if (root->objectName() == QStringLiteral("dialogBox"))
            faults += test::hitAreasOutside(areas, root);
        QVERIFY2(faults.isEmpty(), qPrintable(where + QStringLiteral(":\n  ") + faults.join(QStringLiteral("\n  "))));
    }

    // No label under `root` breaks inside a word: none takes more lines than it has words, and
    // none runs past its own box.
    void expectWholeWords(QQuickItem *root, const QString &where)
    {
        QVERIFY2(root, qPrintable(where + QStringLiteral(" is not shown")));
        QStringList faults;
        QList<QQuickItem *> labels;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == QLatin1String("txtLabel"))
                labels.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(root);
        QVERIFY2(labels.size() >= 4, qPrintable(where + QStringLiteral(": its labels are not found")));
        for (QQuickItem *label : labels) {
            const QString text = label->property("text").toString();
            const int words = int(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            const int lines = label->property("lineCount").toInt();
            if (lines > std::max(words, 1) || label->property("contentWidth").toReal() > label->width() + 0.5)
                faults.append(QStringLiteral("\"%1\": %2 lines, %3 wide in %4")
                                  .arg(text)
                                  .arg(lines)
                                  .arg(label->property("contentWidth").toReal())
                                  .arg(label->width()));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(where + QStringLiteral(":\n  ") + faults.join(QStringLiteral("\n  "))));
    }

    // The button's label stands in its middle across.
    void expectCentredLabel(QQuickItem *button)
    {
        QVERIFY(button);
        QQuickItem *label = nullptr;
        const std::function<void(QQuickItem *)> find = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("txtLabel"))
                label = item;
            for (QQuickItem *child : item->childItems())
                find(child);
        };
        find(button);
        QVERIFY(label);
        const qreal drawn = label->property("contentWidth").toReal();
        const qreal offset =
            label->property("horizontalAlignment").toInt() == Qt::AlignHCenter ? (label->width() - drawn) / 2 : 0;
        const qreal middle = label->mapToItem(button, QPointF(offset + drawn / 2, 0)).x();
        QVERIFY2(qAbs(middle - button->width() / 2) <= 1.0, qPrintable(QStringLiteral("%1: label middle at %2 of %3")
                                                                           .arg(button->objectName())
                                                                           .arg(middle)
                                                                           .arg(button->width())));
    }

    // The assets section in view: beside the board, or in its drawer opened from the app bar.
    void openAssets(bool inDrawer)
    {
        AppDriver &app = *m_app;
        if (inDrawer && !app.drawerOpened(QStringLiteral("assetsDrawer"))) {
            QTRY_VERIFY(!app.anyPopupShown());
            app.click(QStringLiteral("assetsMenuButton"));
            QTRY_VERIFY(app.drawerOpened(QStringLiteral("assetsDrawer")));
        }
        QTRY_VERIFY(assetsSection());
    }

    QQuickItem *assetsSection() const
    {
        QQuickItem *panel = m_app->item(QStringLiteral("assetsSectionPanel"));
        return panel ? panel : m_app->item(QStringLiteral("assetsSectionDrawer"));
    }

    // Scrolls the section until the control is wholly shown, then clicks its middle.
    void pressInSection(const QString &control)
    {
        AppDriver &app = *m_app;
        QTRY_VERIFY(app.item(control));
        bool whole = false;
        for (const test::HitArea &area : test::hitAreas(assetsSection()))
            if (area.item == app.item(control))
                whole = area.visible == area.full;
        if (!whole)
            app.wheelIntoView(control, QStringLiteral("assetsSectionScroll"));
        app.click(control);
    }

    std::unique_ptr<test::LocalAppWorkspace> m_local;
    std::unique_ptr<AppDriver> m_app;
};

QTEST_MAIN(TestE2eWindowSizes)
#include "test_e2e_window_sizes.moc"
