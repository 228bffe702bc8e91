// Start-up registers only the splash screen's face before the first frame, so that frame does not
// wait for the others; the shell built once it is on screen loads them, for every screen after
// the splash.

#include "app/session.h"
#include "support/app_workspaces.h"
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

using namespace orbel;

class TestE2eStartFaces : public QObject {
    Q_OBJECT
private slots:
    void theOtherFacesComeWithTheShell()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        loadFirstFrameFonts();
        QQmlApplicationEngine engine;
        QVERIFY(startUserInterface(local.context, engine));

        const QStringList atTheFirstFrame = QFontDatabase::families();
        QVERIFY(atTheFirstFrame.contains(fontFamilyFor(QStringLiteral("Montserrat"), kFirstFrameWeight)));
        QVERIFY(!atTheFirstFrame.contains(QStringLiteral("Poppins")));

        QTRY_VERIFY_WITH_TIMEOUT(QFontDatabase::families().contains(QStringLiteral("Poppins")), 10000);
        QVERIFY(QFontDatabase::families().contains(fontFamilyFor(QStringLiteral("Montserrat"), 800)));
        QCOMPARE(local.context.navigator.stack(), QStringList{QStringLiteral("SplashScreen")});
    }
};

QTEST_MAIN(TestE2eStartFaces)
#include "test_e2e_start_faces.moc"
