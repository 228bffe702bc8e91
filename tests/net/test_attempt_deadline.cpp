// One attempt's deadline: the set deadline for answers and small bodies, more time for a large
// upload so that one on a slow but steady line is not cut off.
#include "backend/net/rest_client.h"

#include <QTest>

using namespace orbel;

class TestAttemptDeadline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deadline_data()
    {
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<qint64>("atLeastMs");
        QTest::addColumn<qint64>("atMostMs");
        QTest::newRow("no body") << qint64(0) << qint64(120000) << qint64(120000);
        QTest::newRow("a task's fields") << qint64(2000) << qint64(120000) << qint64(121000);
        // 100 MiB at a steady 64 KiB/s takes 1600 s: it must not be cut off.
        QTest::newRow("100 MiB upload") << qint64(100) * 1024 * 1024 << qint64(1600000) << qint64(7200000);
        QTest::newRow("4 GiB upload") << qint64(4) * 1024 * 1024 * 1024 << qint64(65536000) << qint64(300000000);
    }
    void deadline()
    {
        QFETCH(qint64, bodyBytes);
        QFETCH(qint64, atLeastMs);
        QFETCH(qint64, atMostMs);
        const qint64 ms = attemptDeadlineMs(120000, bodyBytes);
        QVERIFY2(ms >= atLeastMs && ms <= atMostMs, qPrintable(QString::number(ms)));
    }
};

QTEST_GUILESS_MAIN(TestAttemptDeadline)
#include "test_attempt_deadline.moc"
