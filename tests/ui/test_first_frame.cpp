#include "ui/first_frame.h"

#include <QQuickWindow>
#include <QTest>

using namespace std::chrono_literals;

// Work put off until a window's first frame runs once: on the frame when one comes, else after
// the fallback, so a window that is never drawn does not hold start-up back for good.
class TestFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void runsOnTheFirstFrameOnce()
    {
        QQuickWindow window;
        QObject context;
        int runs = 0;
        orbel::afterFirstFrame(
            &window, &context, [&runs] { ++runs; }, 60s);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        window.update();
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    void runsAfterTheFallbackWhenNoFrameComes()
    {
        QQuickWindow window; // never shown: no frame is ever swapped
        QObject context;
        int runs = 0;
        orbel::afterFirstFrame(
            &window, &context, [&runs] { ++runs; }, 150ms);
        QTest::qWait(50);
        QCOMPARE(runs, 0);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 2000);
        QTest::qWait(200);
        QCOMPARE(runs, 1);
    }

    void nothingRunsOnceTheContextIsGone()
    {
        QQuickWindow window;
        int runs = 0;
        {
            QObject context;
            orbel::afterFirstFrame(
                &window, &context, [&runs] { ++runs; }, 50ms);
        }
        QTest::qWait(200);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestFirstFrame)
#include "test_first_frame.moc"
