// The program's start: the first frame is the splash screen alone, drawn before any of the
// program's screens, controls or widgets exist; the shell built after it draws the same splash,
// pixel for pixel and node for node as assistive tools see it; then the program goes on to the
// sign-in screen. (tst_first_frame.qml compares the two splashes at every breakpoint.)

#include "app_driver.h"
#include "support/app_workspaces.h"

#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

QString describeDifference(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(before.width())
            .arg(before.height())
            .arg(after.width())
            .arg(after.height());
    int differing = 0;
    QRect where;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    return QStringLiteral("%1 pixels differ within %2,%3 %4x%5")
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

QList<std::pair<int, QString>> rolesAndNames(const AppDriver &app)
{
    QList<std::pair<int, QString>> out;
    for (const auto &node : app.accessibleTree())
        if (!node.invisible)
            out.append({node.role, node.name});
    return out;
}

} // namespace

class TestE2eStart : public QObject {
    Q_OBJECT
private slots:
    void splashThenTheShellThenSignIn()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppDriver app(local.context);
        QVERIFY(app.window());

        // What the first frame draws, before anything else has run.
        QCOMPARE(app.stack(), QStringList{QStringLiteral("SplashScreen")});
        QVERIFY(app.item(QStringLiteral("SplashScreen")));
        QVERIFY(app.item(QStringLiteral("splashSentence")));
        QVERIFY(app.visibleItems(QStringLiteral("navigationStack")).isEmpty());
        const auto firstNodes = rolesAndNames(app);
        QVERIFY(firstNodes.contains(
            std::pair{int(QAccessible::StaticText), QStringLiteral("We manage your project from start to finish")}));
        QVERIFY(firstNodes.contains(std::pair{int(QAccessible::Graphic), QStringLiteral("Orbel")}));
        const QImage first = app.window()->grabWindow();
        QCOMPARE(first.size(), app.window()->size() * app.window()->devicePixelRatio());

        // Once that frame is on screen the shell takes its place.
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("navigationStack")), 10000);
        QCOMPARE(app.stack(), QStringList{QStringLiteral("SplashScreen")});
        QQuickItem *logo = app.item(QStringLiteral("splashLogo"));
        QVERIFY(logo);
        QTRY_COMPARE(logo->property("status").toInt(), 1); // Image.Ready
        QVERIFY(app.item(QStringLiteral("SplashScreen")));
        // The same nodes, and the navigation's empty stack after them.
        const auto withTheStack = firstNodes + QList{std::pair{int(QAccessible::LayeredPane), QString()}};
        QCOMPARE(rolesAndNames(app), withTheStack);
        const QImage shell = app.window()->grabWindow();
        QVERIFY2(shell == first, qPrintable(describeDifference(first, shell)));

        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        QTRY_VERIFY(app.item(QStringLiteral("AuthScreen")));
        QTRY_VERIFY(!app.item(QStringLiteral("SplashScreen")));
    }
};

QTEST_MAIN(TestE2eStart)
#include "test_e2e_start.moc"
