#include "model/fields.h"

#include <QTest>

using orbel::Fields;
using orbel::Value;

Q_DECLARE_METATYPE(orbel::Fields)

class TestFields : public QObject {
    Q_OBJECT
private slots:
    void insertKeepsThePlaceOfAnExistingKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expectedKeys");
        QTest::addColumn<qint64>("expectedValue");
        QTest::newRow("first key") << "a" << QStringList{"a", "b", "c"} << qint64(9);
        QTest::newRow("middle key") << "b" << QStringList{"a", "b", "c"} << qint64(9);
        QTest::newRow("last key") << "c" << QStringList{"a", "b", "c"} << qint64(9);
        QTest::newRow("new key goes last") << "d" << QStringList{"a", "b", "c", "d"} << qint64(9);
    }
    void insertKeepsThePlaceOfAnExistingKey()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, expectedKeys);
        QFETCH(qint64, expectedValue);
        Fields f{{"a", 1}, {"b", 2}, {"c", 3}};
        f.insert(key, Value(expectedValue));
        QCOMPARE(f.keys(), expectedKeys);
        QCOMPARE(f.size(), expectedKeys.size());
        QCOMPARE(f.value(key), std::optional<Value>(Value(expectedValue)));
    }

    void initializerListWithARepeatedKeyKeepsTheFirstPlace()
    {
        const Fields f{{"a", 1}, {"b", 2}, {"a", 3}};
        QCOMPARE(f.keys(), (QStringList{"a", "b"}));
        QCOMPARE(f.value("a"), std::optional<Value>(Value(3)));
    }

    void removeClosesTheGap()
    {
        Fields f{{"a", 1}, {"b", 2}, {"c", 3}};
        QVERIFY(f.remove("b"));
        QVERIFY(!f.remove("b"));
        QCOMPARE(f.keys(), (QStringList{"a", "c"}));
        QVERIFY(!f.contains("b"));
        f.insert("b", 4);
        QCOMPARE(f.keys(), (QStringList{"a", "c", "b"}));
    }

    void absentKeysAndOtherKindsReadAsNoValue()
    {
        const Fields f{{"n", 5}, {"s", "text"}, {"z", Value::null()}};
        QCOMPARE(f.value("missing"), std::nullopt);
        QCOMPARE(f.string("missing"), QString());
        QCOMPARE(f.string("n"), QString());
        QCOMPARE(f.string("s"), QStringLiteral("text"));
        // A stored null is a value, unlike an absent key.
        QVERIFY(f.value("z").has_value());
        QVERIFY(f.value("z")->isNull());
        QVERIFY(!f.toVariantMap().value("z").isValid());
        QVERIFY(f.toVariantMap().contains("z"));
    }

    void equalityDependsOnOrder_data()
    {
        QTest::addColumn<Fields>("a");
        QTest::addColumn<Fields>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << Fields{{"a", 1}, {"b", "x"}} << Fields{{"a", 1}, {"b", "x"}} << true;
        QTest::newRow("other order") << Fields{{"a", 1}, {"b", "x"}} << Fields{{"b", "x"}, {"a", 1}} << false;
        QTest::newRow("other kind") << Fields{{"a", 1}} << Fields{{"a", "1"}} << false;
        QTest::newRow("null against absent") << Fields{{"a", Value::null()}} << Fields{} << false;
    }
    void equalityDependsOnOrder()
    {
        QFETCH(Fields, a);
        QFETCH(Fields, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
    }
};

QTEST_GUILESS_MAIN(TestFields)
#include "test_fields.moc"
