#include "model/value.h"

#include <QTest>

#include <limits>

using orbel::Value;

Q_DECLARE_METATYPE(orbel::Value)

namespace {

int sign(std::strong_ordering o)
{
    return o < 0 ? -1 : (o > 0 ? 1 : 0);
}

// U+FFFD sorts after any surrogate in UTF-16 but before a four-byte character in UTF-8.
const QString replacementChar = QString(QChar(0xFFFD));
const QString gClef = QString::fromUcs4(U"\U0001D11E");

} // namespace

class TestValue : public QObject {
    Q_OBJECT
private slots:
    void ordersAcrossAndWithinKinds_data()
    {
        QTest::addColumn<Value>("a");
        QTest::addColumn<Value>("b");
        QTest::addColumn<int>("expected");
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 max = std::numeric_limits<qint64>::max();

        QTest::newRow("null < smallest integer") << Value::null() << Value(min) << -1;
        QTest::newRow("largest integer < earliest timestamp") << Value(max) << Value::timestampMicros(min) << -1;
        QTest::newRow("latest timestamp < empty string") << Value::timestampMicros(max) << Value("") << -1;
        QTest::newRow("null < empty string") << Value::null() << Value("") << -1;
        QTest::newRow("integer < timestamp of the same number") << Value(5) << Value::timestampMicros(5) << -1;
        QTest::newRow("integer < digit string") << Value(2) << Value("1") << -1;
        QTest::newRow("null == null") << Value::null() << Value::null() << 0;
        QTest::newRow("negative < positive integer") << Value(-5) << Value(3) << -1;
        QTest::newRow("equal integers") << Value(7) << Value(qint64(7)) << 0;
        QTest::newRow("earlier < later timestamp") << Value::timestampMicros(-1) << Value::timestampMicros(0) << -1;
        QTest::newRow("a < b") << Value("a") << Value("b") << -1;
        QTest::newRow("prefix first") << Value("a") << Value("ab") << -1;
        QTest::newRow("upper case before lower case") << Value("B") << Value("a") << -1;
        QTest::newRow("accented letter after z") << Value("\u00e9") << Value("z") << 1;
        QTest::newRow("by UTF-8, not UTF-16") << Value(replacementChar) << Value(gClef) << -1;
        QTest::newRow("equal strings") << Value("t\u00e2che") << Value(QStringLiteral("t\u00e2che")) << 0;
    }
    void ordersAcrossAndWithinKinds()
    {
        QFETCH(Value, a);
        QFETCH(Value, b);
        QFETCH(int, expected);
        QCOMPARE(sign(a <=> b), expected);
        QCOMPARE(sign(b <=> a), -expected);
        QCOMPARE(a == b, expected == 0);
    }

    void compareUtf8DiffersFromUtf16AroundSurrogates()
    {
        // The case where QString's own order gives the other answer.
        QVERIFY(gClef < replacementChar);
        QCOMPARE(sign(orbel::compareUtf8(replacementChar, gClef)), -1);
        QCOMPARE(sign(orbel::compareUtf8(gClef, replacementChar)), 1);
        QCOMPARE(sign(orbel::compareUtf8(gClef, gClef)), 0);
    }

    void timestampToDateTimeKeepsTheMillisecond_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<qint64>("expectedMs");
        QTest::newRow("epoch") << qint64(0) << qint64(0);
        QTest::newRow("just under a millisecond") << qint64(999) << qint64(0);
        QTest::newRow("one millisecond") << qint64(1000) << qint64(1);
        QTest::newRow("just before the epoch") << qint64(-1) << qint64(-1);
        QTest::newRow("one millisecond before") << qint64(-1000) << qint64(-1);
        QTest::newRow("just over one millisecond before") << qint64(-1001) << qint64(-2);
        QTest::newRow("present day") << qint64(1720000000123456) << qint64(1720000000123);
    }
    void timestampToDateTimeKeepsTheMillisecond()
    {
        QFETCH(qint64, micros);
        QFETCH(qint64, expectedMs);
        const QDateTime dt = Value::timestampMicros(micros).toDateTime();
        QCOMPARE(dt.toMSecsSinceEpoch(), expectedMs);
        QCOMPARE(dt.offsetFromUtc(), 0);
    }

    void readersOfAnotherKindGiveEmptyValues_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("string");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<bool>("hasDateTime");
        QTest::newRow("null") << Value::null() << QString() << qint64(0) << qint64(0) << false;
        QTest::newRow("string") << Value("12") << QStringLiteral("12") << qint64(0) << qint64(0) << false;
        QTest::newRow("integer") << Value(12) << QString() << qint64(12) << qint64(0) << false;
        QTest::newRow("timestamp") << Value::timestampMicros(12000) << QString() << qint64(0) << qint64(12000) << true;
    }
    void readersOfAnotherKindGiveEmptyValues()
    {
        QFETCH(Value, value);
        QFETCH(QString, string);
        QFETCH(qint64, integer);
        QFETCH(qint64, micros);
        QFETCH(bool, hasDateTime);
        QCOMPARE(value.toString(), string);
        QCOMPARE(value.toInteger(), integer);
        QCOMPARE(value.toTimestampMicros(), micros);
        QCOMPARE(value.toDateTime().isValid(), hasDateTime);
        QCOMPARE(value.toVariant().isValid(), !value.isNull());
    }
};

QTEST_GUILESS_MAIN(TestValue)
#include "test_value.moc"
