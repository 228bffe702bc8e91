#include "model/document.h"
#include "model/paths.h"

#include <QTest>

using orbel::Document;
using orbel::Fields;
namespace paths = orbel::paths;

Q_DECLARE_METATYPE(orbel::Document)

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    // A document of each collection the program keeps has the path the store gives it, made
    // from its id and collection, whether it is made from the whole path or from its collection;
    // made either way it is the same document.
    void pathOfADocumentOfEachCollection_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("id");
        QTest::newRow("users") << paths::users() << "u1";
        QTest::newRow("projects") << paths::projects("u1") << "p1";
        QTest::newRow("members") << paths::members("u1", "p1") << "m2";
        QTest::newRow("tasks") << paths::tasks("u1", "p1") << "Kq3x9ZbT0aLmN4sPcV7e";
        QTest::newRow("comments") << paths::comments("u1", "p1") << "c1";
        QTest::newRow("assets") << paths::assets("u1", "p1") << "a1";
        QTest::newRow("an id that is also a segment before it") << paths::tasks("t1", "t1") << "t1";
        QTest::newRow("an id with other text") << paths::tasks("u1", "p1") << QString::fromUtf8("é 1");
    }
    void pathOfADocumentOfEachCollection()
    {
        QFETCH(QString, collection);
        QFETCH(QString, id);
        const QString path = collection + QLatin1Char('/') + id;
        const Fields fields{{"taskTitle", "Plan"}, {"priorityLevel", 2}};
        const Document whole(id, path, fields);
        const Document inCollection = Document::inCollection(collection, id, fields);
        for (const Document &d : {whole, inCollection}) {
            QCOMPARE(d.id(), id);
            QCOMPARE(d.path(), path);
            QCOMPARE(paths::lastSegment(d.path()), id);
            QCOMPARE(paths::parentCollection(d.path()), collection);
            QCOMPARE(d.fields, fields);
        }
        QCOMPARE(whole, inCollection);
        QVERIFY(whole != Document::inCollection(collection + QLatin1String("x"), id, fields));
        QVERIFY(whole != Document::inCollection(collection, id + QLatin1String("x"), fields));
        QVERIFY(whole != Document::inCollection(collection, id, Fields{{"taskTitle", "Plan"}}));
    }

    // Ids and paths that do not fit together are kept as they are given, and tell documents apart
    // as they did.
    void idsAndPathsKeptAsGiven_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("no id, no path") << QString() << QString();
        QTest::newRow("an id without a path") << "t1" << QString();
        QTest::newRow("a path without an id") << QString() << "users/u1";
        QTest::newRow("a path that ends in a slash") << QString() << "users/";
        QTest::newRow("a path that ends in another id") << "t1"
                                                        << "users/u1/projects/p1/tasks/t2";
        QTest::newRow("a path that ends in the id's text without a slash") << "1"
                                                                           << "users/u1";
        QTest::newRow("a path that is the id") << "u1"
                                               << "u1";
        QTest::newRow("a slash and the id") << "u1"
                                            << "/u1";
        QTest::newRow("an id longer than the path") << "users/u1"
                                                    << "u1";
    }
    void idsAndPathsKeptAsGiven()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        const Document d(id, path, {});
        QCOMPARE(d.id(), id);
        QCOMPARE(d.path(), path);
        QCOMPARE(d, Document(id, path, {}));
        QVERIFY(d != Document(id, path + QLatin1String("/x"), {}));
        QVERIFY(d != Document(id + QLatin1String("x"), path, {}));
    }

    // A document of a collection with no id yet ends in the collection's slash, as its path
    // always did.
    void inCollectionWithoutAnId()
    {
        const Document d = Document::inCollection(QStringLiteral("users"), QString(), {});
        QCOMPARE(d.id(), QString());
        QCOMPARE(d.path(), QStringLiteral("users/"));
        QCOMPARE(d, Document(QString(), QStringLiteral("users/"), {}));
        QCOMPARE(Document(), Document(QString(), QString(), {}));
        QCOMPARE(Document().path(), QString());
    }
};

QTEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"
