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

    // A map takes another's list of keys only when it holds the same keys in the same order; it
    // reads the same afterwards, and a change to either map leaves the other as it was.
    void shareKeys_data()
    {
        QTest::addColumn<QStringList>("otherKeys");
        QTest::addColumn<bool>("shared");
        QTest::newRow("same keys, same order") << QStringList{"a", "b", "c"} << true;
        QTest::newRow("same keys, another order") << QStringList{"b", "a", "c"} << false;
        QTest::newRow("fewer keys") << QStringList{"a", "b"} << false;
        QTest::newRow("more keys") << QStringList{"a", "b", "c", "d"} << false;
        QTest::newRow("no keys") << QStringList{} << false;
    }
    void shareKeys()
    {
        QFETCH(QStringList, otherKeys);
        QFETCH(bool, shared);
        Fields other;
        for (qsizetype i = 0; i < otherKeys.size(); ++i)
            other.insert(otherKeys.at(i), Value(qint64(100 + i)));
        Fields f{{"a", 1}, {"b", "two"}, {"c", Value::null()}};
        const Fields before = f;
        f.shareKeys(other.keys());
        QCOMPARE(f.keys().isSharedWith(other.keys()), shared);
        QCOMPARE(f, before);

        f.insert("e", 5);
        f.remove("a");
        QCOMPARE(other.keys(), otherKeys);
        QCOMPARE(f.keys(), (QStringList{"b", "c", "e"}));
        other.insert("z", 0);
        QCOMPARE(f.keys(), (QStringList{"b", "c", "e"}));
        QCOMPARE(f.value("b"), std::optional<Value>(Value("two")));
    }

    // Iterating gives each key with its own value, in the keys' order.
    void iterationPairsEachKeyWithItsValue()
    {
        Fields f{{"z", 1}, {"a", "x"}, {"m", Value::timestampMicros(3)}};
        f.insert("a", "y");
        f.remove("z");
        f.insert("z", 2);
        QStringList keys;
        QList<Value> values;
        for (const auto &[key, value] : f) {
            keys.append(key);
            values.append(value);
        }
        QCOMPARE(keys, (QStringList{"a", "m", "z"}));
        QCOMPARE(values, (QList<Value>{Value("y"), Value::timestampMicros(3), Value(2)}));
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
