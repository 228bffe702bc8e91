#include "controllers/dashboard/comment_time.h"

#include <QTest>

using orbel::dashboard::commentTimeText;
using orbel::dashboard::formatDatePattern;

class TestCommentTime : public QObject {
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        const QDate today(2025, 6, 14);
        const QDateTime noon(today, QTime(12, 0));
        QTest::newRow("13:05 today") << QDateTime(today, QTime(13, 5)) << noon << " 13:05:PM";
        QTest::newRow("13:05 another day")
            << QDateTime(QDate(2025, 2, 3), QTime(13, 5)) << noon << " 13:05:PM, 02/03/2025";
        // "k" counts the hours 1 to 24: midnight is 24.
        QTest::newRow("00:15 is 24:15") << QDateTime(today, QTime(0, 15)) << noon << " 24:15:AM";
        QTest::newRow("one digit hour") << QDateTime(today, QTime(9, 7)) << noon << " 9:07:AM";
        QTest::newRow("yesterday late") << QDateTime(today.addDays(-1), QTime(23, 59)) << noon
                                        << " 23:59:PM, 06/13/2025";
        QTest::newRow("same day a year ago")
            << QDateTime(today.addYears(-1), QTime(12, 0)) << noon << " 12:00:PM, 06/14/2024";
        QTest::newRow("no time") << QDateTime() << noon << "";
    }
    void texts()
    {
        QFETCH(QDateTime, created);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QCOMPARE(commentTimeText(created, now), text);
    }

    // Stored times are UTC; they are shown in local time.
    void storedUtcShowsLocally()
    {
        const QDateTime local(QDate(2025, 2, 3), QTime(13, 5));
        QCOMPARE(formatDatePattern(local.toUTC(), QStringLiteral("k:mm:a")), QStringLiteral("13:05:PM"));
        QCOMPARE(formatDatePattern(local.toUTC(), QStringLiteral("MM/dd/yyyy")), QStringLiteral("02/03/2025"));
    }
};

QTEST_GUILESS_MAIN(TestCommentTime)
#include "test_comment_time.moc"
