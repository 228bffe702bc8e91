#include "backend/store/local_reads.h"
#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "model/paths.h"
#include "store_checks.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using namespace orbel;
using orbel::test::await;
using orbel::test::idsOf;
using orbel::test::sortedIds;
using orbel::test::storeFailure;
using Code = StoreError::Code;

Q_DECLARE_METATYPE(orbel::Fields)
Q_DECLARE_METATYPE(orbel::CreatedOrder)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(QList<orbel::QueryFilter>)

namespace {

const QString tasks = paths::tasks("u1", "p1");

QString taskPath(const QString &id)
{
    return paths::join(tasks, id);
}

} // namespace

class TestLocalStore : public QObject {
    Q_OBJECT

    std::unique_ptr<orbel::test::TempWorkspace> m_workspace;
    std::unique_ptr<LocalStore> m_store;

    void reopen()
    {
        m_store.reset();
        m_store = LocalStore::open(m_workspace->path());
    }

private slots:
    void init()
    {
        m_workspace = std::make_unique<orbel::test::TempWorkspace>();
        QVERIFY(m_workspace->isValid());
        m_store = LocalStore::open(m_workspace->path());
    }
    void cleanup()
    {
        m_store.reset();
        m_workspace.reset();
    }

    void roundTripKeepsKindsAndOrder_data()
    {
        QTest::addColumn<Fields>("fields");
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 max = std::numeric_limits<qint64>::max();
        QTest::newRow("every kind") << Fields{{"title", "Mirror"},
                                              {"priorityLevel", 2},
                                              {"type", Value::null()},
                                              {"created", Value::timestampMicros(1720000000123456)}};
        QTest::newRow("keys not in alphabetical order")
            << Fields{{"zeta", 1}, {"alpha", 2}, {"mu", 3}, {"beta", "b"}, {"Alpha", "A"}};
        QTest::newRow("extreme integers and timestamps") << Fields{{"min", min},
                                                                   {"max", max},
                                                                   {"zero", 0},
                                                                   {"before1970", Value::timestampMicros(-1)},
                                                                   {"latest", Value::timestampMicros(max)}};
        QTest::newRow("strings that look like other kinds")
            << Fields{{"empty", ""}, {"digits", "42"}, {"null", "null"}, {"date", "2023/7/4"}};
        QTest::newRow("unicode keys and values")
            << Fields{{"t\u00e2che", "\u00e9t\u00e9 \u65e5\u672c"},
                      {"clef", QString::fromUcs4(U"\U0001D11E!")},
                      {"nul inside", QString(QStringLiteral("a%1b")).arg(QChar(0))}};
        QTest::newRow("long text") << Fields{{"comment", QString(100000, QLatin1Char('x'))}, {"n", 1}};
        QTest::newRow("no fields") << Fields{};
    }
    void roundTripKeepsKindsAndOrder()
    {
        QFETCH(Fields, fields);
        await(m_store->set(taskPath("t1"), fields));
        const Document fresh = await(m_store->get(taskPath("t1")));
        QCOMPARE(fresh.id(), QStringLiteral("t1"));
        QCOMPARE(fresh.path(), taskPath("t1"));
        QCOMPARE(fresh.fields.keys(), fields.keys());
        QCOMPARE(fresh.fields, fields);

        reopen();
        const QList<Document> listed = await(m_store->list(tasks));
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first(), fresh);
    }

    void missingDocuments_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("fails");
        QTest::newRow("get") << "get" << true;
        QTest::newRow("update") << "update" << true;
        // Deleting what is not there succeeds, as in the cloud store.
        QTest::newRow("remove") << "remove" << false;
    }
    void missingDocuments()
    {
        QFETCH(QString, operation);
        QFETCH(bool, fails);
        await(m_store->set(taskPath("other"), Fields{{"a", 1}}));
        const auto error = storeFailure([&] {
            if (operation == "get")
                await(m_store->get(taskPath("missing")));
            else if (operation == "update")
                await(m_store->update(taskPath("missing"), Fields{{"a", 1}}));
            else
                await(m_store->remove(taskPath("missing")));
        });
        QCOMPARE(error.has_value(), fails);
        if (error) {
            QCOMPARE(error->code(), Code::NotFound);
            QVERIFY2(error->message().contains(taskPath("missing")), qPrintable(error->message()));
        }
        // A failed update must not create the document.
        QCOMPARE(sortedIds(await(m_store->list(tasks))), QStringList{"other"});
    }

    void setReplacesEveryField()
    {
        await(m_store->set(taskPath("t1"), Fields{{"a", 1}, {"b", "two"}, {"created", 5}}));
        await(m_store->set(taskPath("t1"), Fields{{"c", "three"}, {"a", "one"}}));
        QCOMPARE(await(m_store->get(taskPath("t1"))).fields, (Fields{{"c", "three"}, {"a", "one"}}));
        // The replaced "created" no longer places the document in an ordered query.
        QCOMPARE(await(m_store->query(Query::orderedByCreated(tasks, CreatedOrder::Ascending))).size(), 0);
    }

    void updateWritesOnlyTheGivenKeys_data()
    {
        QTest::addColumn<Fields>("update");
        QTest::addColumn<Fields>("expected");
        const Fields stored{{"taskTitle", "Polish"}, {"status", "todo"}, {"priorityLevel", 2}};
        QTest::newRow("middle key keeps its place")
            << Fields{{"status", "inProgress"}}
            << Fields{{"taskTitle", "Polish"}, {"status", "inProgress"}, {"priorityLevel", 2}};
        QTest::newRow("new key goes last")
            << Fields{{"pilot", "@ada"}}
            << Fields{{"taskTitle", "Polish"}, {"status", "todo"}, {"priorityLevel", 2}, {"pilot", "@ada"}};
        QTest::newRow("given in another order")
            << Fields{{"priorityLevel", 1}, {"phase", "3D Design"}, {"taskTitle", "Grind"}}
            << Fields{{"taskTitle", "Grind"}, {"status", "todo"}, {"priorityLevel", 1}, {"phase", "3D Design"}};
        QTest::newRow("kind changes") << Fields{{"priorityLevel", "high"}, {"status", Value::null()}}
                                      << Fields{{"taskTitle", "Polish"},
                                                {"status", Value::null()},
                                                {"priorityLevel", "high"}};
        QTest::newRow("nothing given") << Fields{} << stored;
    }
    void updateWritesOnlyTheGivenKeys()
    {
        QFETCH(Fields, update);
        QFETCH(Fields, expected);
        await(m_store->set(taskPath("t1"), Fields{{"taskTitle", "Polish"}, {"status", "todo"}, {"priorityLevel", 2}}));
        await(m_store->set(taskPath("t2"), Fields{{"taskTitle", "Untouched"}}));
        await(m_store->update(taskPath("t1"), update));
        QCOMPARE(await(m_store->get(taskPath("t1"))).fields, expected);
        QCOMPARE(await(m_store->get(taskPath("t2"))).fields, (Fields{{"taskTitle", "Untouched"}}));
    }

    void updatedCreatedMovesTheDocumentInOrder()
    {
        await(m_store->set(taskPath("a"), Fields{{"created", 1}}));
        await(m_store->set(taskPath("b"), Fields{{"created", 2}}));
        await(m_store->set(taskPath("c"), Fields{{"title", "no created yet"}}));
        await(m_store->update(taskPath("a"), Fields{{"created", 3}}));
        await(m_store->update(taskPath("c"), Fields{{"created", 0}}));
        const auto ordered = await(m_store->query(Query::orderedByCreated(tasks, CreatedOrder::Ascending)));
        QCOMPARE(idsOf(ordered), (QStringList{"c", "b", "a"}));
    }

    void addGivesDistinctGeneratedIds()
    {
        static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9]{20}$"));
        QSet<QString> ids;
        for (int i = 0; i < 300; ++i) {
            const QString id = await(m_store->add(tasks, Fields{{"n", i}}));
            QVERIFY2(idForm.match(id).hasMatch(), qPrintable(id));
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 300);
        const QList<Document> listed = await(m_store->list(tasks));
        QCOMPARE(listed.size(), 300);
        for (const auto &d : listed) {
            QVERIFY(ids.contains(d.id()));
            QCOMPARE(d.path(), taskPath(d.id()));
            QCOMPARE(d.fields.keys(), QStringList{"n"});
        }
    }

    void listReturnsEveryDirectChildAndNothingElse()
    {
        const QString projects = paths::projects("u1");
        const int count = 1500;
        for (int i = 0; i < count; ++i)
            await(m_store->set(paths::join(projects, QStringLiteral("p%1").arg(i)), Fields{{"n", i}}));
        // Neighbours that a prefix match or a wrong parent would pick up.
        await(m_store->set(paths::tasks("u1", "p1") + "/t1", Fields{{"sub", 1}}));
        await(m_store->set(paths::members("u1", "p1") + "/u1", Fields{{"sub", 2}}));
        await(m_store->set("users/u1/projectsArchive/p1", Fields{{"near", 1}}));
        await(m_store->set("users/u10/projects/p1", Fields{{"near", 2}}));
        await(m_store->set("users/u1", Fields{{"parent", 1}}));

        const QList<Document> listed = await(m_store->list(projects));
        QCOMPARE(listed.size(), count);
        QSet<QString> seen;
        for (const auto &d : listed) {
            QCOMPARE(d.path(), paths::join(projects, d.id()));
            QCOMPARE(d.fields.value("n"), std::optional<Value>(Value(d.id().mid(1).toLongLong())));
            seen.insert(d.id());
        }
        QCOMPARE(seen.size(), count);
        QCOMPARE(await(m_store->list(paths::tasks("u1", "p1"))).size(), 1);
        QCOMPARE(await(m_store->list(paths::users())).size(), 1);
    }

    void removeLeavesSubCollections()
    {
        const QString project = paths::project("u1", "p1");
        await(m_store->set(project, Fields{{"title", "T"}}));
        await(m_store->set(taskPath("t1"), Fields{{"taskTitle", "x"}}));
        await(m_store->set(paths::project("u1", "p2"), Fields{{"title", "stays"}}));
        await(m_store->remove(project));

        const auto error = storeFailure([&] { await(m_store->get(project)); });
        QVERIFY(error);
        QCOMPARE(error->code(), Code::NotFound);
        QCOMPARE(idsOf(await(m_store->list(paths::projects("u1")))), QStringList{"p2"});
        QCOMPARE(idsOf(await(m_store->list(tasks))), QStringList{"t1"});
    }

    void queryWithEqualityFilters_data()
    {
        QTest::addColumn<QString>("field1");
        QTest::addColumn<std::optional<QString>>("value1");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<std::optional<QString>>("value2");
        QTest::addColumn<QStringList>("expected");
        using V = std::optional<QString>;
        const QString s = "status", p = "phase";
        QTest::newRow("one filter") << s << V("todo") << QString() << V() << QStringList{"d1", "d2"};
        QTest::newRow("two filters") << s << V("todo") << p << V("3D Design") << QStringList{"d1"};
        QTest::newRow("second filter absent") << s << V("todo") << p << V() << QStringList{"d1", "d2"};
        QTest::newRow("first filter absent")
            << s << V() << p << V("3D Design") << QStringList{"d1", "d3", "d4", "d5", "d6", "d7", "d8"};
        QTest::newRow("both absent") << s << V() << p << V()
                                     << QStringList{"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"};
        QTest::newRow("no document matches") << s << V("done") << QString() << V() << QStringList{};
        // An integer field never equals text, even the same digits.
        QTest::newRow("integer field against its digits")
            << "priorityLevel" << V("2") << QString() << V() << QStringList{};
        QTest::newRow("empty text matches only empty strings")
            << "pilot" << V("") << QString() << V() << QStringList{"d9"};
        QTest::newRow("null value does not match the text null") << s << V("null") << QString() << V() << QStringList{};
        QTest::newRow("unicode value") << p << V("\u00e9t\u00e9") << QString() << V() << QStringList{"d9"};
        QTest::newRow("filter on a key no document has") << "nothing" << V("todo") << QString() << V() << QStringList{};
    }
    void queryWithEqualityFilters()
    {
        QFETCH(QString, field1);
        QFETCH(std::optional<QString>, value1);
        QFETCH(QString, field2);
        QFETCH(std::optional<QString>, value2);
        QFETCH(QStringList, expected);
        const QList<std::pair<QString, Fields>> docs = {
            {"d1", {{"status", "todo"}, {"phase", "3D Design"}, {"priorityLevel", 2}}},
            {"d2", {{"phase", "Optical Design"}, {"status", "todo"}}},
            {"d3", {{"status", "inProgress"}, {"phase", "3D Design"}}},
            {"d4", {{"status", 0}, {"phase", "3D Design"}}},
            {"d5", {{"status", Value::null()}, {"phase", "3D Design"}}},
            {"d6", {{"phase", "3D Design"}}},
            {"d7", {{"status", "Todo"}, {"phase", "3D Design"}}},
            {"d8", {{"status", "todo "}, {"phase", "3D Design"}, {"created", Value::timestampMicros(1)}}},
            {"d9", {{"pilot", ""}, {"phase", "\u00e9t\u00e9"}, {"status", Value::timestampMicros(0)}}},
        };
        for (const auto &[id, fields] : docs)
            await(m_store->set(taskPath(id), fields));
        // A document of another collection with matching fields stays out.
        await(m_store->set(paths::tasks("u1", "p2") + "/d1", docs.first().second));

        const Query q = field2.isEmpty() ? Query::where(tasks, field1, value1)
                                         : Query::where(tasks, field1, value1, field2, value2);
        const QList<Document> found = await(m_store->query(q));
        QCOMPARE(sortedIds(found), expected);
        for (const auto &d : found)
            QCOMPARE(d, await(m_store->get(taskPath(d.id()))));
    }

    // Queries for the fields that identify an entry read through the workspace's indexes; they
    // find exactly what the same filters find by reading every document.
    void queryByIdentityFields_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<std::optional<QString>>("value1");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<std::optional<QString>>("value2");
        QTest::addColumn<QStringList>("expected");
        using V = std::optional<QString>;
        const QString t = "taskTitle", d = "taskDescription";
        const QString assets = paths::assets("u1", "p1");
        QTest::newRow("title and description")
            << tasks << t << V("Lens") << d << V("polish") << QStringList{"t1", "t10"};
        QTest::newRow("description first, as the board asks")
            << tasks << d << V("polish") << t << V("Lens") << QStringList{"t1", "t10"};
        QTest::newRow("title only") << tasks << t << V("Lens") << QString() << V()
                                    << QStringList{"t1", "t10", "t11", "t2", "t9"};
        QTest::newRow("title, description absent")
            << tasks << t << V("Lens") << d << V() << QStringList{"t1", "t10", "t11", "t2", "t9"};
        QTest::newRow("description only")
            << tasks << d << V("polish") << QString() << V() << QStringList{"t1", "t10", "t3", "t4", "t6", "t7", "t8"};
        QTest::newRow("empty description, not a missing one")
            << tasks << t << V("Lens") << d << V("") << QStringList{"t2"};
        QTest::newRow("NUL inside the description")
            << tasks << t << V("Lens") << d << V(QString("polish") + QChar(0) + "x") << QStringList{"t11"};
        QTest::newRow("other case") << tasks << t << V("lens") << d << V("polish") << QStringList{"t3"};
        QTest::newRow("trailing space") << tasks << t << V("Lens ") << d << V("polish") << QStringList{"t4"};
        QTest::newRow("unicode beyond the first plane")
            << tasks << t << V(QString::fromUcs4(U"Linse \u00fc")) << d
            << V(QString::fromUcs4(U"Glas schleifen \U0001F52D")) << QStringList{"t5"};
        // No normalisation, as in the cloud store: the composed and the decomposed accent differ.
        QTest::newRow("composed accent") << tasks << t << V("Caf\u00e9") << QString() << V() << QStringList{"t12"};
        QTest::newRow("decomposed accent") << tasks << t << V("Cafe\u0301") << QString() << V() << QStringList{"t13"};
        QTest::newRow("integer title against its digits") << tasks << t << V("7") << d << V("polish") << QStringList{};
        QTest::newRow("null title against the text null")
            << tasks << t << V("null") << d << V("polish") << QStringList{};
        QTest::newRow("no such title") << tasks << t << V("Mirror") << QString() << V() << QStringList{};
        QTest::newRow("link") << assets << "path" << V("https://a.example/x") << QString() << V() << QStringList{"a1"};
        QTest::newRow("link of another case")
            << assets << "path" << V("https://A.example/x") << QString() << V() << QStringList{"a2"};
        QTest::newRow("a task's fields in the assets") << assets << t << V("Lens") << QString() << V() << QStringList{};
    }
    void queryByIdentityFields()
    {
        QFETCH(QString, collection);
        QFETCH(QString, field1);
        QFETCH(std::optional<QString>, value1);
        QFETCH(QString, field2);
        QFETCH(std::optional<QString>, value2);
        QFETCH(QStringList, expected);
        const QString polishX = QString("polish") + QChar(0) + "x";
        const QList<std::pair<QString, Fields>> docs = {
            {"t1", {{"taskTitle", "Lens"}, {"taskDescription", "polish"}, {"status", "todo"}}},
            {"t2", {{"taskTitle", "Lens"}, {"taskDescription", ""}}},
            {"t3", {{"taskTitle", "lens"}, {"taskDescription", "polish"}}},
            {"t4", {{"taskTitle", "Lens "}, {"taskDescription", "polish"}}},
            {"t5",
             {{"taskTitle", QString::fromUcs4(U"Linse \u00fc")},
              {"taskDescription", QString::fromUcs4(U"Glas schleifen \U0001F52D")}}},
            {"t6", {{"taskDescription", "polish"}}},
            {"t7", {{"taskTitle", 7}, {"taskDescription", "polish"}}},
            {"t8", {{"taskTitle", Value::null()}, {"taskDescription", "polish"}}},
            {"t9", {{"taskTitle", "Lens"}}},
            // Keys in another order, as a copy written elsewhere may hold them.
            {"t10", {{"status", "completed"}, {"taskDescription", "polish"}, {"taskTitle", "Lens"}}},
            {"t11", {{"taskTitle", "Lens"}, {"taskDescription", polishX}}},
            {"t12", {{"taskTitle", "Caf\u00e9"}}},
            {"t13", {{"taskTitle", "Cafe\u0301"}}},
        };
        for (const auto &[id, fields] : docs)
            await(m_store->set(taskPath(id), fields));
        const QString assets = paths::assets("u1", "p1");
        await(m_store->set(assets + "/a1", Fields{{"path", "https://a.example/x"}, {"pathName", "A"}}));
        await(m_store->set(assets + "/a2", Fields{{"path", "https://A.example/x"}}));
        // Documents of other collections with the same fields stay out.
        for (const auto &[id, fields] : docs)
            await(m_store->set(paths::tasks("u1", "p2") + "/" + id, fields));
        await(m_store->set(paths::tasks("u2", "p1") + "/x1", docs.first().second));
        await(m_store->set(paths::assets("u1", "p2") + "/a1", Fields{{"path", "https://a.example/x"}}));
        // A document that held the same fields, then others, then went, is found by none of them.
        await(m_store->set(taskPath("t0"), Fields{{"taskTitle", "Lens"}, {"taskDescription", "polish"}}));
        await(m_store->update(taskPath("t0"), Fields{{"taskTitle", "Mirror "}}));
        await(m_store->remove(taskPath("t0")));

        const Query q = field2.isEmpty() ? Query::where(collection, field1, value1)
                                         : Query::where(collection, field1, value1, field2, value2);
        const QList<Document> found = await(m_store->query(q));
        QCOMPARE(sortedIds(found), expected);
        for (const auto &doc : found)
            QCOMPARE(doc, await(m_store->get(doc.path())));
    }

    // The query a filter on these fields makes reads its index, not the collection. The plan is
    // SQLite's own account of it, for the same statement the store runs.
    void identityQueriesReadThroughTheirIndex_data()
    {
        QTest::addColumn<QList<QueryFilter>>("filters");
        QTest::addColumn<QString>("plan");
        const QString task2 = "SEARCH documents USING INDEX documents_by_task (collection=? AND <expr>=? AND <expr>=?)";
        const QString task1 = "SEARCH documents USING INDEX documents_by_task (collection=? AND <expr>=?)";
        QTest::newRow("description and title")
            << QList<QueryFilter>{{"taskDescription", "d"}, {"taskTitle", "t"}} << task2;
        QTest::newRow("title") << QList<QueryFilter>{{"taskTitle", "t"}} << task1;
        QTest::newRow("title and another field") << QList<QueryFilter>{{"status", "todo"}, {"taskTitle", "t"}} << task1;
        QTest::newRow("link") << QList<QueryFilter>{{"path", "https://a.example/x"}}
                              << "SEARCH documents USING INDEX documents_by_path (collection=? AND <expr>=?)";
        // Not the first field of an index: the collection is read, its documents side by side.
        const QString collection = "SEARCH documents USING PRIMARY KEY (collection=?)";
        QTest::newRow("description") << QList<QueryFilter>{{"taskDescription", "d"}} << collection;
        QTest::newRow("other fields") << QList<QueryFilter>{{"status", "todo"}, {"phase", "3D Design"}} << collection;
    }
    void identityQueriesReadThroughTheirIndex()
    {
        QFETCH(QList<QueryFilter>, filters);
        QFETCH(QString, plan);
        const QuerySql statement = querySql(Query{tasks, filters, CreatedOrder::None});
        auto db = WorkspaceDatabase::open(m_workspace->path());
        SqlStatement explain(*db, "EXPLAIN QUERY PLAN " + statement.sql);
        explain.bind(1, tasks);
        for (int i = 0; i < statement.texts.size(); ++i)
            explain.bindUtf8(2 + i, statement.texts.at(i));
        QVERIFY(explain.step());
        QCOMPARE(explain.text(3), plan);
        QVERIFY(!explain.step());
    }

    // A task edited in place is found by its new title and description, and no more by its old.
    void queryFollowsUpdatesOfTheIdentityFields()
    {
        await(m_store->set(taskPath("t1"), Fields{{"taskTitle", "Lens"}, {"taskDescription", "polish"}}));
        const auto named = [&](const QString &title, const QString &description) {
            return idsOf(
                await(m_store->query(Query::where(tasks, "taskDescription", description, "taskTitle", title))));
        };
        await(m_store->update(taskPath("t1"), Fields{{"taskTitle", "Lens 2"}}));
        QCOMPARE(named("Lens", "polish"), QStringList{});
        QCOMPARE(named("Lens 2", "polish"), QStringList{"t1"});
        await(m_store->commit({Write::update(taskPath("t1"), Fields{{"taskDescription", "grind"}})}));
        QCOMPARE(named("Lens 2", "grind"), QStringList{"t1"});
        await(m_store->set(taskPath("t1"), Fields{{"taskDescription", "grind"}}));
        QCOMPARE(named("Lens 2", "grind"), QStringList{});
        await(m_store->set(taskPath("t1"), Fields{{"taskTitle", "Lens 2"}, {"taskDescription", "grind"}}));
        await(m_store->remove(taskPath("t1")));
        QCOMPARE(named("Lens 2", "grind"), QStringList{});
    }

    void queryOrderedByCreated_data()
    {
        QTest::addColumn<CreatedOrder>("order");
        QTest::addColumn<QStringList>("expected");
        // null < integers < timestamps < strings by UTF-8 bytes; equal values go by id in the
        // direction of the order; documents without "created" are left out.
        const QStringList ascending{"null",  "intMin",   "int5a", "int5b", "int10e18",  "tsBefore1970", "ts0",
                                    "tsNow", "strEmpty", "strA",  "strZ",  "strAccent", "strFFFD",      "strClef"};
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QTest::newRow("ascending") << CreatedOrder::Ascending << ascending;
        QTest::newRow("descending") << CreatedOrder::Descending << descending;
    }
    void queryOrderedByCreated()
    {
        QFETCH(CreatedOrder, order);
        QFETCH(QStringList, expected);
        const QList<std::pair<QString, Value>> created = {
            {"strClef", QString::fromUcs4(U"\U0001D11E")},
            {"tsNow", Value::timestampMicros(1720000000000000)},
            {"int5b", 5},
            {"strA", "A"},
            {"null", Value::null()},
            {"strFFFD", QString(QChar(0xFFFD))},
            {"int10e18", qint64(1000000000000000000)},
            {"ts0", Value::timestampMicros(0)},
            {"strZ", "z"},
            {"intMin", std::numeric_limits<qint64>::min()},
            {"strAccent", "\u00e9"},
            {"tsBefore1970", Value::timestampMicros(-5)},
            {"int5a", 5},
            {"strEmpty", ""},
        };
        for (const auto &[id, value] : created)
            await(m_store->set(taskPath(id), Fields{{"title", id}, {"created", value}}));
        await(m_store->set(taskPath("noCreated"), Fields{{"title", "no created"}}));
        await(m_store->set(taskPath("createdAsOtherKey"), Fields{{"Created", 1}, {"created_at", 1}}));

        const QList<Document> ordered = await(m_store->query(Query::orderedByCreated(tasks, order)));
        QCOMPARE(idsOf(ordered), expected);
        for (const auto &d : ordered)
            QCOMPARE(d.fields.string("title"), d.id());
    }

    void invalidPathsAreRejected_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::newRow("get of a collection") << "get"
                                             << "users";
        QTest::newRow("get of an empty path") << "get"
                                              << "";
        QTest::newRow("get with an empty segment") << "get"
                                                   << "users//u1";
        QTest::newRow("get with a trailing slash") << "get"
                                                   << "users/u1/";
        QTest::newRow("set of a collection") << "set"
                                             << "users/u1/projects";
        QTest::newRow("list of a document") << "list"
                                            << "users/u1";
        QTest::newRow("list with a leading slash") << "list"
                                                   << "/users";
        QTest::newRow("add to a document") << "add"
                                           << "users/u1";
        // The same rule as the cloud store: dot segments would name another document there.
        QTest::newRow("get with a dot segment") << "get"
                                                << "users/.";
        QTest::newRow("set with a parent segment") << "set"
                                                   << "users/u1/projects/..";
        QTest::newRow("list with a parent segment") << "list"
                                                    << "users/u1/..";
    }
    void invalidPathsAreRejected()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        const auto error = storeFailure([&] {
            if (operation == "get")
                await(m_store->get(path));
            else if (operation == "set")
                await(m_store->set(path, Fields{{"a", 1}}));
            else if (operation == "list")
                await(m_store->list(path));
            else
                await(m_store->add(path, Fields{{"a", 1}}));
        });
        QVERIFY(error);
        QCOMPARE(error->code(), Code::InvalidArgument);
        QCOMPARE(await(m_store->list(paths::users())).size(), 0);
    }

    void damagedStoredFieldsFailWithoutCrashing()
    {
        await(m_store->set(taskPath("good"), Fields{{"status", "todo"}}));
        await(m_store->set(taskPath("bad"), Fields{{"status", "todo"}}));
        {
            auto db = WorkspaceDatabase::open(m_workspace->path());
            SqlStatement s(*db, "UPDATE documents SET fields = ?1 WHERE id = 'bad'");
            // Five fields announced, and a string that runs past the end of the blob.
            s.bindBlob(1, QByteArray("\x01\x05\x06", 3) + "status" + QByteArray("\x03\x7f", 2));
            s.step();
        }
        const QList<std::function<void()>> reads = {
            [&] { await(m_store->get(taskPath("bad"))); },
            [&] { await(m_store->list(tasks)); },
            [&] { await(m_store->query(Query::where(tasks, "status", QString("todo")))); },
            // Through the indexes too: a damaged document stands in every one of its collection.
            [&] { await(m_store->query(Query::where(tasks, "taskTitle", QString("todo")))); },
            [&] {
                await(m_store->query(Query::where(tasks, "taskDescription", QString("x"), "taskTitle", QString("y"))));
            },
            [&] { await(m_store->query(Query::where(tasks, "path", QString("todo")))); },
            [&] {
                await(m_store->update(taskPath("bad"), Fields{{"x", 1}}));
            },
        };
        for (const auto &read : reads) {
            const auto error = storeFailure(read);
            QVERIFY(error);
            QCOMPARE(error->code(), Code::Internal);
            QVERIFY2(error->message().contains(taskPath("bad")), qPrintable(error->message()));
        }
        QCOMPARE(await(m_store->get(taskPath("good"))).fields, (Fields{{"status", "todo"}}));
    }

    void callsSuspendAndRunInTheOrderMade()
    {
        // Started together without waiting, as two controller operations would.
        bool stored = false, updated = false, read = false;
        std::optional<Document> got;
        std::optional<StoreError> missing;
        // Fields are built outside the coroutines: g++ 12 miscompiles braced lists inside them.
        auto set = [](LocalStore &s, Fields f, bool &done) -> QCoro::Task<> {
            co_await s.set(taskPath("t1"), f);
            done = true;
        }(*m_store, Fields{{"a", 1}}, stored);
        auto update = [](LocalStore &s, Fields f, bool &done) -> QCoro::Task<> {
            co_await s.update(taskPath("t1"), f);
            done = true;
        }(*m_store, Fields{{"b", 2}}, updated);
        auto get = [](LocalStore &s, std::optional<Document> &out, bool &done) -> QCoro::Task<> {
            out = co_await s.get(taskPath("t1"));
            done = true;
        }(*m_store, got, read);
        auto fail = [](LocalStore &s, std::optional<StoreError> &out) -> QCoro::Task<> {
            try {
                co_await s.get(taskPath("missing"));
            } catch (const StoreError &e) {
                out = e;
            }
        }(*m_store, missing);
        // Nothing answers before the event loop has had a turn, as with the cloud store.
        QVERIFY(!stored && !updated && !read && !missing);
        QTRY_VERIFY(stored && updated && read && missing);
        QCOMPARE(got->fields, (Fields{{"a", 1}, {"b", 2}}));
        QCOMPARE(missing->code(), Code::NotFound);
    }

    void releasingTheStoreWhileCallsWaitKeepsTheirWrites()
    {
        bool done = false;
        std::optional<QString> id;
        auto add = [](LocalStore &s, Fields f, std::optional<QString> &out, bool &done) -> QCoro::Task<> {
            out = co_await s.add(tasks, f);
            done = true;
        }(*m_store, Fields{{"taskTitle", "kept"}}, id, done);
        m_store.reset();
        QTRY_VERIFY(done);
        reopen();
        QCOMPARE(await(m_store->get(taskPath(*id))).fields, (Fields{{"taskTitle", "kept"}}));
    }

    void dataPersistsAfterReopen()
    {
        const QString id = await(m_store->add(tasks, Fields{{"taskTitle", "kept"}, {"priorityLevel", 3}}));
        await(m_store->set(paths::user("u1"), Fields{{"name", "Ada"}}));
        await(m_store->update(taskPath(id), Fields{{"status", "completed"}}));
        await(m_store->remove(paths::user("u1")));
        reopen();
        QCOMPARE(await(m_store->get(taskPath(id))).fields,
                 (Fields{{"taskTitle", "kept"}, {"priorityLevel", 3}, {"status", "completed"}}));
        QCOMPARE(await(m_store->list(paths::users())).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "test_local_store.moc"
