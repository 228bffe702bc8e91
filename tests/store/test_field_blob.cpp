#include "backend/store/field_blob.h"

#include <QTest>

using namespace orbel;

Q_DECLARE_METATYPE(orbel::Fields)

namespace {

const Fields sample{{"status", "todo"},
                    {"priorityLevel", 2},
                    {"type", Value::null()},
                    {"created", Value::timestampMicros(-12)},
                    {"phase", "3D Design"}};

Fields manyFields(int count)
{
    Fields f;
    for (int i = 0; i < count; ++i)
        f.insert(QStringLiteral("key%1").arg(i), i % 2 ? Value(i) : Value(QString(i, QLatin1Char('v'))));
    return f;
}

// A blob of string fields written by hand, so that it can repeat a key.
QByteArray stringFields(const QList<std::pair<QByteArray, QByteArray>> &fields)
{
    QByteArray blob("\x01", 1);
    blob.append(char(fields.size()));
    for (const auto &[key, value] : fields)
        blob += char(key.size()) + key + char(3) + char(value.size()) + value;
    return blob;
}

} // namespace

class TestFieldBlob : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::newRow("sample") << sample;
        QTest::newRow("empty") << Fields{};
        // Counts and lengths past 127 take more than one varint byte.
        QTest::newRow("300 fields") << manyFields(300);
        QTest::newRow("long key and value") << Fields{{QString(300, QLatin1Char('k')), QString(70000, QChar(0x00e9))}};
        QTest::newRow("empty key") << Fields{{"", "no name"}};
    }
    void roundTrip()
    {
        QFETCH(Fields, fields);
        FieldBlobReader reader;
        const QByteArray blob = encodeFields(fields);
        QCOMPARE(reader.decode(blob), std::optional<Fields>(fields));
        // A reader that has seen the keys before decodes the same.
        QCOMPARE(reader.decode(blob), std::optional<Fields>(fields));
    }

    void everyCutOrPaddedBlobIsDamaged()
    {
        const QByteArray blob = encodeFields(sample);
        FieldBlobReader reader;
        for (qsizetype size = 0; size < blob.size(); ++size)
            QVERIFY2(!reader.decode(QByteArrayView(blob.constData(), size)), qPrintable(QString::number(size)));
        QVERIFY(!reader.decode(blob + '\0'));
        QVERIFY(reader.decode(blob));
    }

    void unknownFormatOrKindIsDamaged()
    {
        QByteArray otherFormat = encodeFields(sample);
        otherFormat[0] = char(2);
        FieldBlobReader reader;
        QVERIFY(!reader.decode(otherFormat));
        QVERIFY(!FieldBlobReader::holdsString(otherFormat, "status", "todo"));
        // Format 1, one field, key "k", kind 9.
        const QByteArray unknownKind("\x01\x01\x01k\x09", 5);
        QVERIFY(!reader.decode(unknownKind));
        QVERIFY(!FieldBlobReader::holdsString(unknownKind, "x", "y"));
        // A varint that never ends.
        const QByteArray endless = QByteArray("\x01", 1) + QByteArray(12, char(0xff));
        QVERIFY(!reader.decode(endless));
    }

    // A reader shares keys across documents: documents with the keys in another order, or with
    // keys it has not met, decode as written, and a repeated key is damage whether the reader
    // shares that key or has met too many keys to share it.
    void keysSharedAcrossDocuments()
    {
        FieldBlobReader reader;
        QCOMPARE(reader.decode(encodeFields(sample)), std::optional<Fields>(sample));
        const Fields reversed{{"phase", "3D Design"},
                              {"created", Value::timestampMicros(-12)},
                              {"type", Value::null()},
                              {"priorityLevel", 2},
                              {"status", "todo"}};
        QCOMPARE(reader.decode(encodeFields(reversed)), std::optional<Fields>(reversed));
        const Fields mixed{{"status", "done"}, {"pilot", "@Ada"}, {"phase", "Polish"}};
        QCOMPARE(reader.decode(encodeFields(mixed)), std::optional<Fields>(mixed));
        QVERIFY(!reader.decode(stringFields({{"status", "a"}, {"pilot", "b"}, {"status", "c"}})));
        QVERIFY(!reader.decode(stringFields({{"fresh", "a"}, {"fresh", "b"}})));

        FieldBlobReader full;
        QCOMPARE(full.decode(encodeFields(manyFields(300))), std::optional<Fields>(manyFields(300)));
        QVERIFY(!full.decode(stringFields({{"key200", "a"}, {"key7", "b"}, {"key200", "c"}})));
        QVERIFY(!full.decode(stringFields({{"key7", "a"}, {"key200", "b"}, {"key7", "c"}})));
        const Fields pastTheShared{{"key200", "a"}, {"key7", "b"}, {"other", "c"}};
        QCOMPARE(full.decode(encodeFields(pastTheShared)), std::optional<Fields>(pastTheShared));
    }

    // Documents that hold the keys of the one decoded before them, in its order, hold its list of
    // keys; any other order or set of keys decodes as written, and a change to one document's keys
    // leaves the documents it shared them with as they are.
    void keyListsSharedByDocumentsWithTheSameKeys()
    {
        const Fields otherValues{{"status", "done"},
                                 {"priorityLevel", 3},
                                 {"type", "link"},
                                 {"created", Value::timestampMicros(7)},
                                 {"phase", "Polish"}};
        const Fields reordered{{"priorityLevel", 2},
                               {"status", "todo"},
                               {"type", Value::null()},
                               {"created", Value::timestampMicros(-12)},
                               {"phase", "3D Design"}};
        Fields fewer = sample;
        fewer.remove("phase");
        const QList<Fields> written{sample, otherValues, reordered, sample, sample, fewer, fewer};
        // Whether each document holds the list of keys of the one before it.
        const QList<bool> sharesWithTheOneBefore{false, true, false, false, true, false, true};

        FieldBlobReader reader;
        QList<Fields> decoded;
        for (const Fields &fields : written) {
            const auto read = reader.decode(encodeFields(fields));
            QVERIFY(read);
            decoded.append(*read);
        }
        QCOMPARE(decoded, written);
        for (qsizetype i = 1; i < decoded.size(); ++i)
            QVERIFY2(decoded[i].keys().isSharedWith(decoded[i - 1].keys()) == sharesWithTheOneBefore[i],
                     qPrintable(QStringLiteral("document %1").arg(i)));

        decoded[0].insert("pilot", "@Ada");
        decoded[1].remove("type");
        QCOMPARE(decoded[0].keys(), (QStringList{"status", "priorityLevel", "type", "created", "phase", "pilot"}));
        QCOMPARE(decoded[1].keys(), (QStringList{"status", "priorityLevel", "created", "phase"}));
        QCOMPARE(decoded[1].value("phase"), std::optional<Value>(Value("Polish")));
        QCOMPARE(reader.decode(encodeFields(fewer)), std::optional<Fields>(fewer));
    }

    // Short values that repeat from document to document are shared, unique ones are not kept;
    // either way every document decodes as written, also past the few values kept per key.
    void valuesSharedAcrossDocuments()
    {
        FieldBlobReader reader;
        QList<Fields> written, decoded;
        for (int i = 0; i < 300; ++i) {
            written.append(Fields{{"status", QString::fromLatin1(i % 3 ? "todo" : "inProgress")},
                                  {"phase", QStringLiteral("Phase %1").arg(i % 20)},
                                  {"taskTitle", QStringLiteral("Task %1").arg(i)},
                                  {"long", QString(100, QLatin1Char('x'))}});
            const auto fields = reader.decode(encodeFields(written.last()));
            QVERIFY(fields);
            decoded.append(*fields);
        }
        QCOMPARE(decoded, written);
        const auto text = [&](int document, const char *key) { return *decoded[document].find(key)->ifString(); };
        QVERIFY(text(1, "status").isSharedWith(text(299, "status")));
        QVERIFY(text(0, "status").isSharedWith(text(297, "status")));
        QVERIFY(!text(1, "long").isSharedWith(text(2, "long"))); // longer than a value worth sharing
    }

    void holdsString_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("equal string") << QByteArray("status") << QByteArray("todo") << true;
        QTest::newRow("later key") << QByteArray("phase") << QByteArray("3D Design") << true;
        QTest::newRow("other string") << QByteArray("status") << QByteArray("inProgress") << false;
        QTest::newRow("prefix of the value") << QByteArray("status") << QByteArray("tod") << false;
        QTest::newRow("longer than the value") << QByteArray("status") << QByteArray("todos") << false;
        QTest::newRow("prefix of the key") << QByteArray("stat") << QByteArray("todo") << false;
        QTest::newRow("absent key") << QByteArray("pilot") << QByteArray("") << false;
        QTest::newRow("integer") << QByteArray("priorityLevel") << QByteArray("2") << false;
        QTest::newRow("null") << QByteArray("type") << QByteArray("") << false;
        QTest::newRow("timestamp") << QByteArray("created") << QByteArray("-12") << false;
    }
    void holdsString()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, expected);
        QCOMPARE(FieldBlobReader::holdsString(encodeFields(sample), key, value), std::optional<bool>(expected));
    }

    // What the store's indexes read of a blob: the string under a key, or that there is none.
    void stringField_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("utf8");
        const int string = int(FieldBlobReader::StringField::State::String);
        const int none = int(FieldBlobReader::StringField::State::NoString);
        QTest::newRow("string") << QByteArray("status") << string << QByteArray("todo");
        QTest::newRow("empty string") << QByteArray("pilot") << string << QByteArray("");
        QTest::newRow("unicode, kept as its bytes")
            << QByteArray("title") << string << QString::fromUcs4(U"Café 🔭").toUtf8();
        QTest::newRow("string with a NUL inside") << QByteArray("note") << string << QByteArray("a\0b", 3);
        QTest::newRow("other case of the key") << QByteArray("Status") << none << QByteArray();
        QTest::newRow("prefix of the key") << QByteArray("stat") << none << QByteArray();
        QTest::newRow("absent key") << QByteArray("copilot") << none << QByteArray();
        QTest::newRow("integer") << QByteArray("priorityLevel") << none << QByteArray();
        QTest::newRow("null") << QByteArray("type") << none << QByteArray();
        QTest::newRow("timestamp") << QByteArray("created") << none << QByteArray();
    }
    void stringField()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, state);
        QFETCH(QByteArray, utf8);
        Fields fields = sample;
        fields.insert("pilot", "");
        fields.insert("title", QString::fromUcs4(U"Café 🔭"));
        fields.insert("note", QString::fromUtf8("a\0b", 3));
        const QByteArray blob = encodeFields(fields);
        const auto found = FieldBlobReader::stringField(blob, key);
        QCOMPARE(int(found.state), state);
        QCOMPARE(found.utf8.toByteArray(), utf8);
    }

    // A damaged blob is damaged to every key, the one asked for read already or not, exactly
    // where decode finds it damaged.
    void stringFieldOfADamagedBlob()
    {
        const QByteArray blob = encodeFields(sample);
        const auto damaged = [](QByteArrayView b, QByteArrayView key) {
            return FieldBlobReader::stringField(b, key).state == FieldBlobReader::StringField::State::Damaged;
        };
        for (qsizetype size = 0; size < blob.size(); ++size) {
            const QByteArrayView cut(blob.constData(), size);
            QVERIFY2(damaged(cut, "status"), qPrintable(QString::number(size)));
            QVERIFY2(damaged(cut, "phase"), qPrintable(QString::number(size)));
        }
        QVERIFY(damaged(blob + '\0', "status"));
        QVERIFY(damaged(QByteArrayView(), "status"));
        QByteArray otherFormat = blob;
        otherFormat[0] = char(2);
        QVERIFY(damaged(otherFormat, "status"));
        // Format 1, two fields "k" = "a" and "k" = "b": a repeated key, which decode refuses too.
        const QByteArray repeated("\x01\x02\x01k\x03\x01"
                                  "a"
                                  "\x01k\x03\x01"
                                  "b",
                                  12);
        QVERIFY(!FieldBlobReader().decode(repeated));
        QVERIFY(damaged(repeated, "k"));
        QVERIFY(!damaged(blob, "status"));
    }
};

QTEST_GUILESS_MAIN(TestFieldBlob)
#include "test_field_blob.moc"
