#include "accessibility_audit.h"
#include "account_journey.h"
#include "workspace_seed.h"

#include <QAccessible>
#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

// Every screen and dialog, as assistive tools see it: each control named, each text read.
class Audit {
public:
    explicit Audit(AppDriver &app) : m_app(app) {}

    void check(const QString &where)
    {
        // The splash is drawn before the navigation stack exists.
        if (m_app.window()->findChild<QQuickItem *>(QStringLiteral("navigationStack")))
            m_app.waitUntilSettled();
        // Let bindings and layouts that follow a page change or an opening dialog finish.
        QTest::qWait(100);
        const QStringList faults = test::accessibilityFaults(m_app.window());
        const auto counts = test::lastAuditCounts();
        qInfo("%s: %d nodes, %d controls, %d texts, %d faults", qPrintable(where), counts.nodes, counts.controls,
              counts.texts, int(faults.size()));
        QVERIFY2(counts.controls > 0 || where == QStringLiteral("SplashScreen"),
                 qPrintable(where + QStringLiteral(": no control at all was found")));
        for (const QString &fault : faults)
            m_faults.append(where + QStringLiteral(": ") + fault);
        m_visited.append(where);
    }

    const QStringList &faults() const { return m_faults; }
    const QStringList &visited() const { return m_visited; }

private:
    AppDriver &m_app;
    QStringList m_faults;
    QStringList m_visited;
};

} // namespace

class TestE2eAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyScreenAndDialog()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        const auto cy = test::seedAccount(context, "Cy Young", "cy@example.com", "jacquard-loom");
        // Six projects, so the home screen offers "See all".
        for (int i = 1; i <= 6; ++i) {
            test::SeededProject project;
            project.header = Fields{{"title", QStringLiteral("Lens %1").arg(i)},
                                    {"subtitle", QStringLiteral("Optics bench %1").arg(i)},
                                    {"lead", "Ada Lovelace"},
                                    {"copilot", "Bob Ray"}};
            test::seedProject(context, {ada, bob}, project);
        }

        // As with a screen reader running.
        QAccessible::setActive(true);
        AppDriver app(context);
        QVERIFY(app.window());
        Audit audit(app);
        int stateChanges = 0;
        QObject::connect(context.auth.get(), &AuthService::stateChanged, [&stateChanges] { ++stateChanges; });

        QTRY_VERIFY(app.item(QStringLiteral("splashSentence")));
        audit.check(QStringLiteral("SplashScreen"));

        // The sign-in screen's three boxes.
        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        audit.check(QStringLiteral("AuthScreen, sign-in box"));
        app.click(QStringLiteral("forgotPasswordLink"));
        QTRY_VERIFY(app.item(QStringLiteral("resetBox")));
        audit.check(QStringLiteral("AuthScreen, reset box"));
        app.click(QStringLiteral("backButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        app.click(QStringLiteral("toSignupButton"));
        QTRY_VERIFY(app.item(QStringLiteral("signupBox")));
        audit.check(QStringLiteral("AuthScreen, sign-up box"));
        app.click(QStringLiteral("toLoginButton"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));

        // A home screen without projects.
        test::signIn(app, cy.email, cy.password);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("noProjectsText")), 20000);
        audit.check(QStringLiteral("RecentProjects, no projects"));
        test::signOutFromTheDrawer(app, stateChanges);

        // The home screen with tiles and "See all", its drawer and the create project dialog.
        test::signIn(app, ada.email, ada.password);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("seeAllTile")), 20000);
        audit.check(QStringLiteral("RecentProjects"));
        app.click(QStringLiteral("initialBadge"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("endDrawer")));
        audit.check(QStringLiteral("End drawer"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.drawerOpened(QStringLiteral("endDrawer")));
        // Until it has slid out, the drawer's shade takes the clicks.
        QTRY_VERIFY(!app.item(QStringLiteral("logoutButton")));
        app.click(QStringLiteral("createProjectButton"));
        QTRY_VERIFY(app.item(QStringLiteral("projectNameField")));
        audit.check(QStringLiteral("Create project dialog"));
        app.click(QStringLiteral("cancelProjectButton"));
        QTRY_VERIFY(!app.item(QStringLiteral("createProjectPopUp")));

        app.click(QStringLiteral("seeAllTile"));
        QTRY_COMPARE(app.stack().last(), QStringLiteral("SeeAllProjects"));
        QTRY_COMPARE(app.visibleItems(QStringLiteral("projectTile")).size(), 6);
        audit.check(QStringLiteral("SeeAllProjects"));

        qInfo("visited: %s", qPrintable(audit.visited().join(QStringLiteral(", "))));
        QVERIFY2(audit.faults().isEmpty(), qPrintable(audit.faults().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestE2eAccessibility)
#include "test_e2e_accessibility.moc"
