// Takes the pictures of the README from a demo workspace: the sign-in screen, the home screen,
// a project's dashboard and its timeline, reached by mouse and keys as a user would. Run by
// scripts/screenshots.sh, which seeds the workspace and names the account:
//   ORBEL_SHOT_WORKSPACE=DIR ORBEL_SHOT_EMAIL=E ORBEL_SHOT_PASSWORD=P ORBEL_SHOT_OUT=DIR orbel_screenshots

#include "app/backends.h"
#include "controllers/dashboard/project_controller.h"
#include "route_steps.h"

#include <QDir>
#include <QTest>

using namespace orbel;

namespace {

// The window as laid out on a common laptop screen, kept small for the README.
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;
constexpr int kPictureWidth = 960;
// The project shown on the dashboard and the timeline.
const QString kProject = QStringLiteral("Lens Assembly");

} // namespace

class TakeScreenshots : public QObject {
    Q_OBJECT
private slots:
    void pictures()
    {
        const QString workspace = qEnvironmentVariable("ORBEL_SHOT_WORKSPACE");
        const QString email = qEnvironmentVariable("ORBEL_SHOT_EMAIL");
        const QString password = qEnvironmentVariable("ORBEL_SHOT_PASSWORD");
        m_out = qEnvironmentVariable("ORBEL_SHOT_OUT");
        QVERIFY2(!workspace.isEmpty() && !email.isEmpty() && !password.isEmpty() && !m_out.isEmpty(),
                 "set ORBEL_SHOT_WORKSPACE, ORBEL_SHOT_EMAIL, ORBEL_SHOT_PASSWORD and ORBEL_SHOT_OUT");
        QVERIFY(QDir().mkpath(m_out));

        StartupOptions options;
        options.workspaceDir = workspace;
        AppContext context;
        createBackends(options, context);
        test::AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(kWindowWidth, kWindowHeight);

        test::expectPage(app, QStringLiteral("AuthScreen"));
        QTRY_VERIFY(app.item(QStringLiteral("loginBox")));
        save(app, QStringLiteral("sign-in"));

        if (QTest::currentTestFailed())
            return;
        test::signIn(app, email, password);
        test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
        // The greeting would cover the foot of every picture.
        QTRY_VERIFY_WITH_TIMEOUT(!app.item(QStringLiteral("snackBar")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), kProject), 20000);
        // The strip's tiles are faint until the pointer is over one.
        QQuickItem *tile = app.itemNamed(QStringLiteral("projectTile"), kProject);
        QTest::mouseMove(app.window(), tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
        save(app, QStringLiteral("home"));

        app.click(QStringLiteral("projectTile"), kProject);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY(app.context().registry.find<ProjectController>());
        ProjectController *controller = app.context().registry.find<ProjectController>();
        QTRY_VERIFY_WITH_TIMEOUT(controller->todoTasks()->count() > 0 && controller->comments()->count() > 0, 20000);
        save(app, QStringLiteral("dashboard"));
        if (QTest::currentTestFailed())
            return;

        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        save(app, QStringLiteral("timeline"));
    }

private:
    void save(test::AppDriver &app, const QString &name)
    {
        app.waitUntilSettled();
        // Fonts, pictures and fades finish drawing.
        QTest::qWait(2000);
        const QImage shot = app.window()->grabWindow();
        QVERIFY(!shot.isNull());
        // Fewer shades per channel (16-bit colour) keep the pictures small and look the same.
        const QImage small = shot.scaledToWidth(kPictureWidth, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB16)
                                 .convertToFormat(QImage::Format_RGB32);
        const QString path = QDir(m_out).filePath(name + QStringLiteral(".png"));
        QVERIFY2(small.save(path, "PNG", 0), qPrintable(path));
        qInfo("%s: %dx%d", qPrintable(path), small.width(), small.height());
    }

    QString m_out;
};

QTEST_MAIN(TakeScreenshots)
#include "take_screenshots.moc"
