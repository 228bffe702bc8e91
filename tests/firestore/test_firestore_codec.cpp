#include "backend/store/firestore_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <limits>

using namespace orbel;
namespace fs = orbel::firestore;

Q_DECLARE_METATYPE(orbel::Value)

namespace {

QJsonObject parseObject(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestFirestoreCodec : public QObject {
    Q_OBJECT
private slots:
    void valueRoundTrip_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QByteArray>("json"); // the value's REST form

        QTest::newRow("null") << Value::null() << QByteArray(R"({"nullValue":null})");
        QTest::newRow("empty string") << Value(QString()) << QByteArray(R"({"stringValue":""})");
        QTest::newRow("string") << Value("3D Design") << QByteArray(R"({"stringValue":"3D Design"})");
        QTest::newRow("string with quotes and non-ASCII")
            << Value(QString::fromUtf8("'Übersicht' – 日本 😀 \\ / \t"))
            << QByteArray("{\"stringValue\":\"'Übersicht' – 日本 😀 \\\\ / \\t\"}");
        QTest::newRow("zero") << Value(0) << QByteArray(R"({"integerValue":"0"})");
        QTest::newRow("negative") << Value(-42) << QByteArray(R"({"integerValue":"-42"})");
        QTest::newRow("beyond a double's exact range")
            << Value(qint64(9007199254740993)) << QByteArray(R"({"integerValue":"9007199254740993"})");
        QTest::newRow("int64 max") << Value(std::numeric_limits<qint64>::max())
                                   << QByteArray(R"({"integerValue":"9223372036854775807"})");
        QTest::newRow("int64 min") << Value(std::numeric_limits<qint64>::min())
                                   << QByteArray(R"({"integerValue":"-9223372036854775808"})");
        QTest::newRow("epoch") << Value::timestampMicros(0)
                               << QByteArray(R"({"timestampValue":"1970-01-01T00:00:00.000000Z"})");
        QTest::newRow("microseconds") << Value::timestampMicros(1688461500000123)
                                      << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00.000123Z"})");
        QTest::newRow("last microsecond of a day") << Value::timestampMicros(1688515199999999)
                                                   << QByteArray(R"({"timestampValue":"2023-07-04T23:59:59.999999Z"})");
        QTest::newRow("before 1970") << Value::timestampMicros(-1)
                                     << QByteArray(R"({"timestampValue":"1969-12-31T23:59:59.999999Z"})");
        QTest::newRow("leap day") << Value::timestampMicros(951782400500000)
                                  << QByteArray(R"({"timestampValue":"2000-02-29T00:00:00.500000Z"})");
        QTest::newRow("first year") << Value::timestampMicros(-62135596800000000)
                                    << QByteArray(R"({"timestampValue":"0001-01-01T00:00:00.000000Z"})");
        QTest::newRow("last moment") << Value::timestampMicros(253402300799999999)
                                     << QByteArray(R"({"timestampValue":"9999-12-31T23:59:59.999999Z"})");
    }
    void valueRoundTrip()
    {
        QFETCH(Value, value);
        QFETCH(QByteArray, json);
        const QJsonObject encoded = fs::encodeValue(value);
        QCOMPARE(QJsonDocument(encoded).toJson(QJsonDocument::Compact), json);
        const auto decoded = fs::decodeValue(QJsonDocument::fromJson(json).object());
        QVERIFY(decoded.has_value());
        QCOMPARE(decoded->kind(), value.kind());
        QVERIFY(*decoded == value);
    }

    // What the service may send that this program never writes itself.
    void decodesOtherSpellings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Value>("value");

        QTest::newRow("whole seconds") << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00Z"})")
                                       << Value::timestampMicros(1688461500000000);
        QTest::newRow("milliseconds") << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00.120Z"})")
                                      << Value::timestampMicros(1688461500120000);
        QTest::newRow("one fraction digit")
            << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00.1Z"})") << Value::timestampMicros(1688461500100000);
        QTest::newRow("nanoseconds are cut, not rounded")
            << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00.123456789Z"})")
            << Value::timestampMicros(1688461500123456);
        QTest::newRow("positive offset") << QByteArray(R"({"timestampValue":"2023-07-04T11:05:00.000001+02:00"})")
                                         << Value::timestampMicros(1688461500000001);
        QTest::newRow("negative offset over midnight")
            << QByteArray(R"({"timestampValue":"2023-07-03T23:35:00-09:30"})")
            << Value::timestampMicros(1688461500000000);
        QTest::newRow("lower-case t and z")
            << QByteArray(R"({"timestampValue":"2023-07-04t09:05:00z"})") << Value::timestampMicros(1688461500000000);
        QTest::newRow("integer as a JSON number") << QByteArray(R"({"integerValue":12})") << Value(12);
        QTest::newRow("null as its enum name") << QByteArray(R"({"nullValue":"NULL_VALUE"})") << Value::null();
    }
    void decodesOtherSpellings()
    {
        QFETCH(QByteArray, json);
        QFETCH(Value, value);
        const auto decoded = fs::decodeValue(QJsonDocument::fromJson(json).object());
        QVERIFY(decoded.has_value());
        QVERIFY(*decoded == value);
    }

    void unreadableValuesReadAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("boolean") << QByteArray(R"({"booleanValue":true})");
        QTest::newRow("double") << QByteArray(R"({"doubleValue":1.5})");
        QTest::newRow("map") << QByteArray(R"({"mapValue":{"fields":{"a":{"stringValue":"x"}}}})");
        QTest::newRow("array") << QByteArray(R"({"arrayValue":{"values":[{"integerValue":"1"}]}})");
        QTest::newRow("geo point") << QByteArray(R"({"geoPointValue":{"latitude":1,"longitude":2}})");
        QTest::newRow("reference") << QByteArray(
            R"({"referenceValue":"projects/p/databases/(default)/documents/a/b"})");
        QTest::newRow("bytes") << QByteArray(R"({"bytesValue":"AAE="})");
        QTest::newRow("a kind from the future") << QByteArray(R"({"vectorValue":{"values":[]}})");
        QTest::newRow("no kind at all") << QByteArray(R"({})");
        QTest::newRow("string kind holding a number") << QByteArray(R"({"stringValue":5})");
        QTest::newRow("integer not decimal") << QByteArray(R"({"integerValue":"12abc"})");
        QTest::newRow("integer empty") << QByteArray(R"({"integerValue":""})");
        QTest::newRow("integer past int64") << QByteArray(R"({"integerValue":"9223372036854775808"})");
        QTest::newRow("integer as a fraction") << QByteArray(R"({"integerValue":1.5})");
        QTest::newRow("integer as an object") << QByteArray(R"({"integerValue":{}})");
        QTest::newRow("timestamp without zone") << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00"})");
        QTest::newRow("timestamp with 13th month") << QByteArray(R"({"timestampValue":"2023-13-04T09:05:00Z"})");
        QTest::newRow("timestamp 30 February") << QByteArray(R"({"timestampValue":"2023-02-30T09:05:00Z"})");
        QTest::newRow("timestamp hour 24") << QByteArray(R"({"timestampValue":"2023-07-04T24:00:00Z"})");
        QTest::newRow("timestamp empty fraction") << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00.Z"})");
        QTest::newRow("timestamp ten fraction digits")
            << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00.1234567890Z"})");
        QTest::newRow("timestamp trailing text") << QByteArray(R"({"timestampValue":"2023-07-04T09:05:00Zjunk"})");
        QTest::newRow("timestamp cut short") << QByteArray(R"({"timestampValue":"2023-07-04T09:0"})");
        QTest::newRow("timestamp as a number") << QByteArray(R"({"timestampValue":1688461500})");
        QTest::newRow("timestamp date only") << QByteArray(R"({"timestampValue":"2023-07-04"})");
    }
    void unreadableValuesReadAsAbsent()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!fs::decodeValue(QJsonDocument::fromJson(json).object()).has_value());
    }

    void decodeDocumentKeepsOnlyReadableFields()
    {
        const QJsonObject document = parseObject(R"({
            "name": "projects/demo/databases/(default)/documents/users/u1/projects/p1",
            "fields": {
                "title": {"stringValue": "Lens"},
                "noOfProjects": {"integerValue": "-3"},
                "created": {"timestampValue": "2023-07-04T09:05:00.000123Z"},
                "type": {"nullValue": null},
                "place": {"geoPointValue": {"latitude": 1, "longitude": 2}},
                "broken": "not an object",
                "odd": {"integerValue": "x"}
            },
            "createTime": "2023-07-04T09:05:00.5Z"})");
        const auto decoded = fs::decodeDocument(document);
        QVERIFY(decoded.has_value());
        QCOMPARE(decoded->id(), QStringLiteral("p1"));
        QCOMPARE(decoded->path(), QStringLiteral("users/u1/projects/p1"));
        QCOMPARE(decoded->fields.size(), 4);
        QCOMPARE(decoded->string(QStringLiteral("title")), QStringLiteral("Lens"));
        QCOMPARE(decoded->value(QStringLiteral("noOfProjects"))->toInteger(), -3);
        QCOMPARE(decoded->value(QStringLiteral("created"))->toTimestampMicros(), 1688461500000123);
        QVERIFY(decoded->value(QStringLiteral("type"))->isNull());
        QVERIFY(!decoded->value(QStringLiteral("place")).has_value());
        QVERIFY(!decoded->value(QStringLiteral("broken")).has_value());
        QVERIFY(!decoded->value(QStringLiteral("odd")).has_value());
    }

    void decodeDocumentNeedsAName_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path"); // empty: no document
        QTest::newRow("no name") << QByteArray(R"({"fields":{}})") << QString();
        QTest::newRow("name not a string") << QByteArray(R"({"name":5})") << QString();
        QTest::newRow("name without documents part")
            << QByteArray(R"j({"name":"projects/p/databases/(default)"})j") << QString();
        QTest::newRow("collection only") << QByteArray(R"({"name":"projects/p/databases/(default)/documents/users"})")
                                         << QString();
        QTest::newRow("trailing slash") << QByteArray(R"({"name":"projects/p/databases/(default)/documents/users/"})")
                                        << QString();
        QTest::newRow("no fields is an empty document")
            << QByteArray(R"({"name":"projects/p/databases/(default)/documents/users/u1"})")
            << QStringLiteral("users/u1");
        QTest::newRow("fields not an object")
            << QByteArray(R"({"name":"projects/p/databases/(default)/documents/users/u1","fields":[1]})")
            << QStringLiteral("users/u1");
    }
    void decodeDocumentNeedsAName()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        const auto decoded = fs::decodeDocument(QJsonDocument::fromJson(json).object());
        QCOMPARE(decoded.has_value(), !path.isEmpty());
        if (decoded) {
            QCOMPARE(decoded->path(), path);
            QVERIFY(decoded->fields.isEmpty());
        }
    }

    void encodeFieldsKeepsEveryKey()
    {
        const Fields fields{{QStringLiteral("type"), Value::null()},
                            {QStringLiteral("path"), Value("https://example.org")},
                            {QStringLiteral("priorityLevel"), Value(2)},
                            {QStringLiteral("created"), Value::timestampMicros(5)}};
        const QJsonObject encoded = fs::encodeFields(fields);
        QCOMPARE(encoded.size(), 4);
        const Fields back = fs::decodeFields(encoded);
        // The JSON object orders its keys itself; compare by key.
        QCOMPARE(back.size(), fields.size());
        for (const auto &[key, value] : fields)
            QVERIFY2(back.value(key) == value, qPrintable(key));
    }

    void fieldPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("simple") << "taskTitle"
                                << "taskTitle";
        QTest::newRow("underscore and digits") << "_a1"
                                               << "_a1";
        QTest::newRow("leading digit") << "1a"
                                       << "`1a`";
        QTest::newRow("space") << "a b"
                               << "`a b`";
        QTest::newRow("dot is not nesting here") << "a.b"
                                                 << "`a.b`";
        QTest::newRow("backtick") << "a`b"
                                  << "`a\\`b`";
        QTest::newRow("backslash") << "a\\b"
                                   << "`a\\\\b`";
        QTest::newRow("non-ASCII") << QString::fromUtf8("größe") << QString::fromUtf8("`größe`");
    }
    void fieldPath()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(fs::fieldPath(name), path);
    }

    void appendDocumentsSkipsUnnamedEntries()
    {
        const QJsonArray documents = QJsonDocument::fromJson(R"([
            {"name": "projects/p/databases/(default)/documents/users/a", "fields": {"n": {"integerValue": "1"}}},
            {"fields": {"n": {"integerValue": "2"}}},
            7,
            {"name": "projects/p/databases/(default)/documents/users/c"}])")
                                         .array();
        QList<Document> out;
        fs::appendDocuments(documents, out);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out[0].id(), QStringLiteral("a"));
        QCOMPARE(out[0].value(QStringLiteral("n"))->toInteger(), 1);
        QCOMPARE(out[1].id(), QStringLiteral("c"));
    }

    // The documents of one answer share what they have in common with the one before them (its
    // collection, its keys); each is still the document it is on its own, whichever collection
    // and keys come before it.
    void appendDocumentsReadsEachAsItsOwn()
    {
        const QJsonArray documents = QJsonDocument::fromJson(R"([
            {"name": "projects/p/databases/(default)/documents/users/u1/projects/p1/tasks/t1",
             "fields": {"a": {"integerValue": "1"}, "b": {"stringValue": "x"}}},
            {"name": "projects/p/databases/(default)/documents/users/u1/projects/p1/tasks/t2",
             "fields": {"a": {"integerValue": "2"}, "b": {"stringValue": "y"}}},
            {"name": "projects/p/databases/(default)/documents/users/u1/projects/p1/comments/t2",
             "fields": {"b": {"stringValue": "z"}, "c": {"nullValue": null}}},
            {"name": "projects/p/databases/(default)/documents/users/u1/projects/p1/tasks/t3",
             "fields": {"a": {"integerValue": "3"}, "b": {"mapValue": {}}}},
            {"name": "projects/p/databases/(default)/documents/users/u2",
             "fields": {"a": {"integerValue": "4"}, "b": {"stringValue": "w"}}}])")
                                         .array();
        QList<Document> out;
        fs::appendDocuments(documents, out);
        QCOMPARE(out.size(), documents.size());
        const QStringList paths{"users/u1/projects/p1/tasks/t1", "users/u1/projects/p1/tasks/t2",
                                "users/u1/projects/p1/comments/t2", "users/u1/projects/p1/tasks/t3", "users/u2"};
        for (qsizetype i = 0; i < out.size(); ++i) {
            QCOMPARE(out[i].path(), paths[i]);
            QCOMPARE(out[i], fs::decodeDocument(documents[i].toObject()));
        }
        QCOMPARE(out[1].fields, (Fields{{"a", 2}, {"b", "y"}}));
        QCOMPARE(out[2].fields, (Fields{{"b", "z"}, {"c", Value::null()}}));
        QCOMPARE(out[3].fields, (Fields{{"a", 3}}));
    }
};

QTEST_GUILESS_MAIN(TestFirestoreCodec)
#include "test_firestore_codec.moc"
