#include "app/first_screen_compile.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <chrono>
#include <thread>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

using namespace orbel;
using namespace std::chrono_literals;

// Start-up waits for its workers by answering the QML loader thread meanwhile: the wait ends once
// its condition holds, woken by whoever made it hold, and the loader thread, which stops at each
// module until this thread has answered, gets through the window's file while it lasts.
class TestFirstScreenCompile : public QObject {
    Q_OBJECT
private slots:
    // Ends by its condition, not by the guard that keeps a broken wait from hanging the test.
    void aWorkerEndsTheWait_data()
    {
        QTest::addColumn<bool>("doneBeforeTheWait");
        QTest::newRow("woken before the wait starts") << true;
        QTest::newRow("woken while it waits") << false;
    }
    void aWorkerEndsTheWait()
    {
        QFETCH(bool, doneBeforeTheWait);
        QQmlEngine engine;
        FirstScreenCompile compiling(engine);
        std::atomic<bool> done = false;
        bool gaveUp = false;
        QTimer::singleShot(20s, [&gaveUp] { gaveUp = true; });
        const auto wake = wakerOfThisThread();
        std::thread worker([&done, wake, doneBeforeTheWait] {
            if (!doneBeforeTheWait)
                std::this_thread::sleep_for(50ms);
            done = true;
            wake();
        });
        if (doneBeforeTheWait)
            worker.join();
        compiling.serveUntil([&] { return done || gaveUp; });
        if (worker.joinable())
            worker.join();
        QVERIFY(done);
        QVERIFY(!gaveUp);
    }

    void theLoaderThreadIsAnsweredWhileItWaits()
    {
        QQmlEngine engine;
        FirstScreenCompile compiling(engine);
        QQmlComponent window(&engine);
        window.loadUrl(mainQmlFile(engine), QQmlComponent::Asynchronous);
        bool gaveUp = false;
        QTimer::singleShot(20s, [&gaveUp] { gaveUp = true; });
        compiling.serveUntil([&] { return window.status() != QQmlComponent::Loading || gaveUp; });
        QVERIFY(!gaveUp);
        QCOMPARE(window.status(), QQmlComponent::Ready);
    }
};

QTEST_MAIN(TestFirstScreenCompile)
#include "test_first_screen_compile.moc"
