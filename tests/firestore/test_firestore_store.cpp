#include "firestore_rig.h"
#include "support/await.h"

#include "model/paths.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace orbel;
using namespace orbel::test;

namespace {

using Operation = std::function<QCoro::Task<void>(FirestoreStore &)>;

// The operations whose requests the table below checks, by name.
Operation operation(const QString &name)
{
    static const QHash<QString, Operation> all = {
        {"get", [](FirestoreStore &s) -> QCoro::Task<void> { co_await s.get("users/u1"); }},
        {"get encoded id",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             try {
                 co_await s.get(QString::fromUtf8("users/a b:é"));
             } catch (const StoreError &) {
             }
         }},
        {"list", [](FirestoreStore &s) -> QCoro::Task<void> { co_await s.list("users/u1/projects"); }},
        {"query one filter",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             co_await s.query(Query::where("users", "name", QString("Ada")));
         }},
        {"query two filters",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             co_await s.query(Query::where("users/u1/projects/p1/tasks", "taskTitle", QString("Lens"),
                                           "taskDescription", QString("")));
         }},
        {"query absent value dropped",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             co_await s.query(Query::where("users/u1/projects/p1/tasks", "taskTitle", QString("Lens"),
                                           "taskDescription", std::nullopt));
         }},
        {"query every value absent",
         [](FirestoreStore &s) -> QCoro::Task<void> { co_await s.query(Query::where("users", "name", std::nullopt)); }},
        {"query quoted field",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             co_await s.query(Query::where("users", "full name", QString("Ada")));
         }},
        {"query ascending",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             co_await s.query(Query::orderedByCreated("users/u1/projects/p1/comments", CreatedOrder::Ascending));
         }},
        {"query descending",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             co_await s.query(Query::orderedByCreated("users/u1/projects/p1/assets", CreatedOrder::Descending));
         }},
        {"add",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             const Fields fields{{QStringLiteral("taskTitle"), Value("Lens")},
                                 {QStringLiteral("priorityLevel"), Value(2)}};
             co_await s.add("users/u1/projects/p1/tasks", fields);
         }},
        {"set",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             const Fields fields{{QStringLiteral("name"), Value("Bea")}, {QStringLiteral("noOfProjects"), Value(0)}};
             co_await s.set("users/u1", fields);
         }},
        {"update",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             const Fields fields{{QStringLiteral("name"), Value("Bea")}, {QStringLiteral("full name"), Value("Bea B")}};
             co_await s.update("users/u1", fields);
         }},
        {"delete", [](FirestoreStore &s) -> QCoro::Task<void> { co_await s.remove("users/u1"); }},
        {"commit",
         [](FirestoreStore &s) -> QCoro::Task<void> {
             const QList<Write> writes{
                 Write::set("users/u2/projects/p1", {{"projectId", Value("p1")}}),
                 Write::set("users/u2/projects/p1/members/u1", {{"uid", Value("u1")}}),
                 Write::update("users/u1", {{"name", Value("Bea")}, {"full name", Value("Bea B")}}),
                 Write::remove("users/u2/projects/p1/members/u9")};
             co_await s.commit(writes);
         }},
    };
    return all.value(name);
}

QJsonDocument jsonOf(const char *text)
{
    return text ? QJsonDocument::fromJson(text) : QJsonDocument();
}

} // namespace

class TestFirestoreStore : public QObject {
    Q_OBJECT
private slots:
    void requestForms_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");       // decoded, after /v1/projects/demo-orbel/databases/(default)/
        QTest::addColumn<QStringList>("query");  // decoded "key=value" items in order
        QTest::addColumn<QJsonDocument>("body"); // null: no body

        const QString docs = QStringLiteral("documents");
        QTest::newRow("get") << "get" << QByteArray("GET") << docs + "/users/u1" << QStringList() << QJsonDocument();
        QTest::newRow("get encoded id") << "get encoded id" << QByteArray("GET")
                                        << docs + QString::fromUtf8("/users/a b:é") << QStringList() << QJsonDocument();
        QTest::newRow("list") << "list" << QByteArray("GET") << docs + "/users/u1/projects"
                              << QStringList{"pageSize=300"} << QJsonDocument();
        QTest::newRow("query one filter")
            << "query one filter" << QByteArray("POST") << docs + ":runQuery" << QStringList()
            << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"users"}],
                 "where":{"fieldFilter":{"field":{"fieldPath":"name"},"op":"EQUAL","value":{"stringValue":"Ada"}}}}})");
        QTest::newRow("query two filters")
            << "query two filters" << QByteArray("POST") << docs + "/users/u1/projects/p1:runQuery" << QStringList()
            << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"tasks"}],
                 "where":{"compositeFilter":{"op":"AND","filters":[
                   {"fieldFilter":{"field":{"fieldPath":"taskTitle"},"op":"EQUAL","value":{"stringValue":"Lens"}}},
                   {"fieldFilter":{"field":{"fieldPath":"taskDescription"},"op":"EQUAL","value":{"stringValue":""}}}]}}}})");
        QTest::newRow("query absent value dropped")
            << "query absent value dropped" << QByteArray("POST") << docs + "/users/u1/projects/p1:runQuery"
            << QStringList() << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"tasks"}],
                 "where":{"fieldFilter":{"field":{"fieldPath":"taskTitle"},"op":"EQUAL","value":{"stringValue":"Lens"}}}}})");
        QTest::newRow("query every value absent")
            << "query every value absent" << QByteArray("POST") << docs + ":runQuery" << QStringList()
            << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"users"}]}})");
        QTest::newRow("query quoted field")
            << "query quoted field" << QByteArray("POST") << docs + ":runQuery" << QStringList()
            << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"users"}],
                 "where":{"fieldFilter":{"field":{"fieldPath":"`full name`"},"op":"EQUAL","value":{"stringValue":"Ada"}}}}})");
        QTest::newRow("query ascending") << "query ascending" << QByteArray("POST")
                                         << docs + "/users/u1/projects/p1:runQuery" << QStringList()
                                         << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"comments"}],
                 "orderBy":[{"field":{"fieldPath":"created"},"direction":"ASCENDING"}]}})");
        QTest::newRow("query descending")
            << "query descending" << QByteArray("POST") << docs + "/users/u1/projects/p1:runQuery" << QStringList()
            << jsonOf(R"({"structuredQuery":{"from":[{"collectionId":"assets"}],
                 "orderBy":[{"field":{"fieldPath":"created"},"direction":"DESCENDING"}]}})");
        QTest::newRow("add")
            << "add" << QByteArray("POST") << docs + "/users/u1/projects/p1/tasks" << QStringList()
            << jsonOf(R"({"fields":{"taskTitle":{"stringValue":"Lens"},"priorityLevel":{"integerValue":"2"}}})");
        QTest::newRow("set") << "set" << QByteArray("PATCH") << docs + "/users/u1" << QStringList()
                             << jsonOf(
                                    R"({"fields":{"name":{"stringValue":"Bea"},"noOfProjects":{"integerValue":"0"}}})");
        QTest::newRow("update")
            << "update" << QByteArray("PATCH") << docs + "/users/u1"
            << QStringList{"updateMask.fieldPaths=name", "updateMask.fieldPaths=`full name`",
                           "currentDocument.exists=true"}
            << jsonOf(R"({"fields":{"name":{"stringValue":"Bea"},"full name":{"stringValue":"Bea B"}}})");
        QTest::newRow("delete") << "delete" << QByteArray("DELETE") << docs + "/users/u1" << QStringList()
                                << QJsonDocument();
        // One request without a transaction; names are resource names, not addresses.
        QTest::newRow("commit") << "commit" << QByteArray("POST") << docs + ":commit" << QStringList()
                                << jsonOf(R"({"writes":[
                 {"update":{"name":"projects/demo-orbel/databases/(default)/documents/users/u2/projects/p1",
                            "fields":{"projectId":{"stringValue":"p1"}}}},
                 {"update":{"name":"projects/demo-orbel/databases/(default)/documents/users/u2/projects/p1/members/u1",
                            "fields":{"uid":{"stringValue":"u1"}}}},
                 {"update":{"name":"projects/demo-orbel/databases/(default)/documents/users/u1",
                            "fields":{"name":{"stringValue":"Bea"},"full name":{"stringValue":"Bea B"}}},
                  "updateMask":{"fieldPaths":["name","`full name`"]},
                  "currentDocument":{"exists":true}},
                 {"delete":"projects/demo-orbel/databases/(default)/documents/users/u2/projects/p1/members/u9"}]})");
    }
    void requestForms()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QJsonDocument, body);

        FirestoreRig rig;
        rig.server.putDocument("users/u1", jsonObject(R"({"name":{"stringValue":"Ada"}})"));
        await(::operation(operation)(*rig.store));

        QCOMPARE(rig.server.requests.size(), 1);
        const RecordedRequest &seen = rig.server.requests.first();
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.path, QStringLiteral("/v1/projects/demo-orbel/databases/(default)/") + path);
        QStringList items;
        for (const auto &[key, value] : seen.query.queryItems(QUrl::FullyDecoded))
            items.append(key + '=' + value);
        QCOMPARE(items, query);
        if (body.isNull()) {
            QVERIFY(seen.body.isEmpty());
        } else {
            QCOMPARE(seen.json(), body);
            QVERIFY(seen.header("content-type").startsWith("application/json"));
        }
    }

    void pathSegmentsArePercentEncoded()
    {
        FirestoreRig rig;
        QVERIFY_THROWS_EXCEPTION(StoreError, await(rig.store->get(QString::fromUtf8("users/a b?c#d%e"))));
        QCOMPARE(rig.server.requests.size(), 1);
        const QByteArray raw = rig.server.requests.first().rawPath;
        QVERIFY2(raw.endsWith("/documents/users/a%20b%3Fc%23d%25e"), raw.constData());
        QVERIFY(rig.server.requests.first().query.isEmpty());
    }

    void everyRequestCarriesTheUsersToken()
    {
        FirestoreRig rig;
        await(rig.store->set("users/u1", {{"name", Value("Ada")}}));
        await(rig.store->get("users/u1"));
        await(rig.store->list("users"));
        await(rig.store->query(Query::where("users", "name", QString("Ada"))));
        await(rig.store->add("users/u1/projects", {{"title", Value("Lens")}}));
        await(rig.store->update("users/u1", {{"name", Value("Bea")}}));
        await(rig.store->remove("users/u1"));
        QCOMPARE(rig.server.requests.size(), 7);
        for (const RecordedRequest &request : rig.server.requests)
            QCOMPARE(request.header("authorization"), QByteArray("Bearer token-1"));
        QVERIFY(!rig.tokens.calls.contains(true)); // nothing asked for a refresh
    }

    void withoutASignedInUserNothingIsSent_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("no token") << false;
        QTest::newRow("token source fails") << true;
    }
    void withoutASignedInUserNothingIsSent()
    {
        QFETCH(bool, throws);
        FirestoreRig rig;
        rig.tokens.signedOut = !throws;
        rig.tokens.failing = throws;
        try {
            await(rig.store->get("users/u1"));
            QFAIL("a request without a user went through");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::Unauthenticated);
            if (throws)
                QVERIFY2(e.message().contains("sign in again"), qPrintable(e.message()));
        }
        QCOMPARE(rig.server.requests.size(), 0);
    }

    void valuesOfEveryKindRoundTrip()
    {
        FirestoreRig rig;
        const Fields fields{{"type", Value::null()},
                            {"title", Value(QString::fromUtf8("Linse \"Ω\" – 日本"))},
                            {"empty", Value(QString())},
                            {"priorityLevel", Value(3)},
                            {"negative", Value(qint64(-9007199254740993))},
                            {"created", Value::timestampMicros(1688461500000123)},
                            {"old", Value::timestampMicros(-1234567)}};
        await(rig.store->set("users/u1/projects/p1/comments/c1", fields));

        // The server holds the REST forms the service documents.
        const QJsonObject stored = *rig.server.fieldsAt("users/u1/projects/p1/comments/c1");
        QCOMPARE(stored.value("negative").toObject().value("integerValue").toString(),
                 QStringLiteral("-9007199254740993"));
        QCOMPARE(stored.value("created").toObject().value("timestampValue").toString(),
                 QStringLiteral("2023-07-04T09:05:00.000123Z"));
        QCOMPARE(stored.value("old").toObject().value("timestampValue").toString(),
                 QStringLiteral("1969-12-31T23:59:58.765433Z"));
        QVERIFY(stored.value("type").toObject().contains("nullValue"));

        const auto check = [&](const Document &document) {
            QCOMPARE(document.id(), QStringLiteral("c1"));
            QCOMPARE(document.path(), QStringLiteral("users/u1/projects/p1/comments/c1"));
            QCOMPARE(document.fields.size(), fields.size());
            for (const auto &[key, value] : fields) {
                QVERIFY2(document.value(key) == value, qPrintable(key));
                QCOMPARE(document.value(key)->kind(), value.kind());
            }
        };
        check(await(rig.store->get("users/u1/projects/p1/comments/c1")));
        const QList<Document> listed = await(rig.store->list("users/u1/projects/p1/comments"));
        QCOMPARE(listed.size(), 1);
        check(listed.first());
        const QList<Document> queried =
            await(rig.store->query(Query::orderedByCreated("users/u1/projects/p1/comments", CreatedOrder::Ascending)));
        QCOMPARE(queried.size(), 1);
        check(queried.first());
    }

    void setReplacesAndUpdateMerges()
    {
        FirestoreRig rig;
        rig.server.putDocument("users/u1", jsonObject(R"({"name":{"stringValue":"Ada"},
            "email":{"stringValue":"ada@example.org"},"noOfProjects":{"integerValue":"0"}})"));

        await(rig.store->update("users/u1", {{"name", Value("Bea")}, {"profilePhoto", Value("p.png")}}));
        const QJsonObject merged =
            jsonObject(R"({"name":{"stringValue":"Bea"},"email":{"stringValue":"ada@example.org"},
            "noOfProjects":{"integerValue":"0"},"profilePhoto":{"stringValue":"p.png"}})");
        QCOMPARE(*rig.server.fieldsAt("users/u1"), merged);

        await(rig.store->set("users/u1", {{"uid", Value("u1")}}));
        const QJsonObject replaced = jsonObject(R"({"uid":{"stringValue":"u1"}})");
        QCOMPARE(*rig.server.fieldsAt("users/u1"), replaced);

        await(rig.store->set("users/u2", {{"uid", Value("u2")}}));
        const QJsonObject created = jsonObject(R"({"uid":{"stringValue":"u2"}})");
        QCOMPARE(*rig.server.fieldsAt("users/u2"), created);
    }

    void missingDocumentsFailWithTheServiceMessage_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("get")
            << "get"
            << "Document \"projects/demo-orbel/databases/(default)/documents/users/nobody\" not found.";
        QTest::newRow("update")
            << "update"
            << "No document to update: projects/demo-orbel/databases/(default)/documents/users/nobody";
        QTest::newRow("update without fields")
            << "update without fields"
            << "Document \"projects/demo-orbel/databases/(default)/documents/users/nobody\" not found.";
    }
    void missingDocumentsFailWithTheServiceMessage()
    {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        FirestoreRig rig;
        try {
            if (operation == "get")
                await(rig.store->get("users/nobody"));
            else if (operation == "update")
                await(rig.store->update("users/nobody", {{"name", Value("x")}}));
            else
                await(rig.store->update("users/nobody", {}));
            QFAIL("a missing document was found");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::NotFound);
            QCOMPARE(e.message(), message);
        }
        // An update never creates what is not there.
        QVERIFY(!rig.server.fieldsAt("users/nobody").has_value());
    }

    void updateWithoutFieldsLeavesTheDocumentAlone()
    {
        FirestoreRig rig;
        const QJsonObject fields = jsonObject(R"({"name":{"stringValue":"Ada"},"noOfProjects":{"integerValue":"0"}})");
        rig.server.putDocument("users/u1", fields);
        await(rig.store->update("users/u1", {}));
        QCOMPARE(*rig.server.fieldsAt("users/u1"), fields);
        for (const RecordedRequest &request : rig.server.requests)
            QCOMPARE(request.method, QByteArray("GET"));
    }

    void addGivesTheGeneratedId()
    {
        FirestoreRig rig;
        const QString id = await(rig.store->add("users/u1/projects/p1/assets",
                                                {{"type", Value::null()}, {"path", Value("https://example.org")}}));
        QVERIFY2(QRegularExpression("^[A-Za-z0-9]{20}$").match(id).hasMatch(), qPrintable(id));
        const QJsonObject expected{{"type", QJsonObject{{"nullValue", QJsonValue::Null}}},
                                   {"path", QJsonObject{{"stringValue", "https://example.org"}}}};
        QCOMPARE(*rig.server.fieldsAt("users/u1/projects/p1/assets/" + id), expected);
        const QString second = await(rig.store->add("users/u1/projects/p1/assets", {}));
        QVERIFY(second != id);
        QCOMPARE(rig.server.documentCount(), 2);
    }

    void deleteRemovesOnlyThatDocument()
    {
        FirestoreRig rig;
        rig.server.putDocument("users/u1", {});
        rig.server.putDocument("users/u2", {});
        await(rig.store->remove("users/u1"));
        await(rig.store->remove("users/u1")); // deleting what is gone is no failure
        QVERIFY(!rig.server.fieldsAt("users/u1"));
        QVERIFY(rig.server.fieldsAt("users/u2"));
    }

    void queryResults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("one filter") << "title" << QStringList{"t1", "t3"};
        QTest::newRow("two filters") << "title and description" << QStringList{"t3"};
        QTest::newRow("second value absent") << "title, description absent" << QStringList{"t1", "t3"};
        QTest::newRow("no match") << "title none" << QStringList{};
        // null < integers < timestamps < strings; documents without "created" are left out.
        QTest::newRow("ascending") << "ascending" << QStringList{"t4", "t5", "t2", "t1", "t3"};
        QTest::newRow("descending") << "descending" << QStringList{"t3", "t1", "t2", "t5", "t4"};
    }
    void queryResults()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, ids);
        FirestoreRig rig;
        const QString tasks = "users/u1/projects/p1/tasks";
        rig.server.putDocument(tasks + "/t1", jsonObject(R"({"taskTitle":{"stringValue":"Lens"},
            "taskDescription":{"stringValue":"grind"},"created":{"stringValue":"1688461500"}})"));
        rig.server.putDocument(tasks + "/t2", jsonObject(R"({"taskTitle":{"stringValue":"Mount"},
            "created":{"timestampValue":"2023-07-04T09:05:00.000002Z"}})"));
        rig.server.putDocument(tasks + "/t3", jsonObject(R"({"taskTitle":{"stringValue":"Lens"},
            "taskDescription":{"stringValue":"polish"},"created":{"stringValue":"1688461501"}})"));
        rig.server.putDocument(tasks + "/t4",
                               jsonObject(R"({"taskTitle":{"stringValue":"lens"},"created":{"nullValue":null}})"));
        rig.server.putDocument(tasks + "/t5", jsonObject(R"({"created":{"integerValue":"99999999999"}})"));
        rig.server.putDocument(tasks + "/t6", jsonObject(R"({"taskTitle":{"integerValue":"1"}})"));
        rig.server.putDocument(tasks + "/t1/sub/x", jsonObject(R"({"taskTitle":{"stringValue":"Lens"}})"));

        Query query;
        if (kind == "title")
            query = Query::where(tasks, "taskTitle", QString("Lens"));
        else if (kind == "title and description")
            query = Query::where(tasks, "taskTitle", QString("Lens"), "taskDescription", QString("polish"));
        else if (kind == "title, description absent")
            query = Query::where(tasks, "taskTitle", QString("Lens"), "taskDescription", std::nullopt);
        else if (kind == "title none")
            query = Query::where(tasks, "taskTitle", QString("Len"));
        else
            query = Query::orderedByCreated(tasks,
                                            kind == "ascending" ? CreatedOrder::Ascending : CreatedOrder::Descending);

        QStringList got;
        for (const Document &document : await(rig.store->query(query))) {
            QCOMPARE(document.path(), tasks + '/' + document.id());
            got.append(document.id());
        }
        QCOMPARE(got, ids);
    }

    void topLevelQueryAndListing()
    {
        FirestoreRig rig;
        rig.server.putDocument("users/a", jsonObject(R"({"email":{"stringValue":"a@example.org"}})"));
        rig.server.putDocument("users/b", jsonObject(R"({"email":{"stringValue":"b@example.org"}})"));
        rig.server.putDocument("users/a/projects/p", jsonObject(R"({"email":{"stringValue":"a@example.org"}})"));
        const QList<Document> found = await(rig.store->query(Query::where("users", "email", QString("a@example.org"))));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().path(), QStringLiteral("users/a"));
        QCOMPARE(await(rig.store->list("users")).size(), 2);
    }

    void listingFollowsEveryPage_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("requests");
        QTest::newRow("empty collection") << 0 << 1;
        QTest::newRow("one page exactly") << 3 << 1;
        QTest::newRow("page and one") << 4 << 2;
        QTest::newRow("ten") << 10 << 4;
        QTest::newRow("more than 1024") << 1100 << 367;
    }
    void listingFollowsEveryPage()
    {
        QFETCH(int, documents);
        QFETCH(int, requests);
        FirestoreRig rig;
        QSet<QString> expected;
        for (int i = 0; i < documents; ++i) {
            const QString id = QStringLiteral("task%1").arg(i, 5, 10, QLatin1Char('0'));
            rig.server.putDocument("users/u1/projects/p1/tasks/" + id,
                                   QJsonObject{{"n", QJsonObject{{"integerValue", QString::number(i)}}}});
            expected.insert(id);
        }
        rig.server.putDocument("users/u1/projects/p1/tasks/task00000/sub/x", {}); // not a task
        rig.server.putDocument("users/u1/projects/p1/tasksOther/y", {});

        const QList<Document> listed = await(rig.store->list("users/u1/projects/p1/tasks"));
        QCOMPARE(listed.size(), documents);
        QSet<QString> seen;
        for (const Document &document : listed) {
            seen.insert(document.id());
            QCOMPARE(document.value("n")->toInteger(), document.id().mid(4).toInt());
        }
        QCOMPARE(seen, expected);
        QCOMPARE(rig.server.requests.size(), requests);
        // Every page after the first passes on exactly the token the one before gave, though it
        // holds characters that mean something in a query ('+', '/', '=', '&').
        QCOMPARE(rig.server.pageTokens.size(), requests - 1);
        for (qsizetype i = 1; i < rig.server.requests.size(); ++i) {
            const QString token = rig.server.pageTokens[i - 1];
            QVERIFY(token.contains('+') && token.contains('/') && token.contains('=') && token.contains('&'));
            QCOMPARE(rig.server.requests[i].formQueryValue("pageToken"), token);
        }
        QVERIFY(rig.server.requests.first().formQueryValue("pageToken").isEmpty());
    }

    void refusedPathsSendNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        const QStringList documentOps{"get", "set", "update", "delete"};
        const QStringList collectionOps{"list", "query", "add"};
        const QStringList badDocuments{
            "",         "users",   "users/",      "/users/u1",           "users//u1", "users/u1/projects",
            "users/..", "users/.", "../users/u1", "users/u1/projects/.."};
        const QStringList badCollections{"",   "users/u1",    "users/",          "/users", "users//projects",
                                         "..", "users/u1/..", "users/./projects"};
        for (const QString &op : documentOps)
            for (const QString &path : badDocuments)
                QTest::newRow(qPrintable(op + " \"" + path + '"')) << op << path;
        for (const QString &op : collectionOps)
            for (const QString &path : badCollections)
                QTest::newRow(qPrintable(op + " \"" + path + '"')) << op << path;
    }
    void refusedPathsSendNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        FirestoreRig rig;
        try {
            if (operation == "get")
                await(rig.store->get(path));
            else if (operation == "set")
                await(rig.store->set(path, {{"a", Value(1)}}));
            else if (operation == "update")
                await(rig.store->update(path, {{"a", Value(1)}}));
            else if (operation == "delete")
                await(rig.store->remove(path));
            else if (operation == "list")
                await(rig.store->list(path));
            else if (operation == "query")
                await(rig.store->query(Query::where(path, "a", QString("b"))));
            else
                await(rig.store->add(path, {{"a", Value(1)}}));
            QFAIL("a malformed path was accepted");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::InvalidArgument);
        }
        QCOMPARE(rig.server.requests.size(), 0);
    }

    void addressOfTheService()
    {
        FirestoreTestServer server;
        TestTokens tokens;
        const QByteArray saved = qgetenv("FIRESTORE_EMULATOR_HOST");
        qunsetenv("FIRESTORE_EMULATOR_HOST");
        QCOMPARE(FirestoreStore("demo-orbel", tokens.provider()).baseUrl(),
                 QStringLiteral("https://firestore.googleapis.com/v1"));
        // The Listen stream: the same host over TLS.
        QCOMPARE(FirestoreStore("demo-orbel", tokens.provider()).listenEndpoint(),
                 (ListenEndpoint{"firestore.googleapis.com:443", false}));

        qputenv("FIRESTORE_EMULATOR_HOST", QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
        FirestoreStore emulated("demo-orbel", tokens.provider());
        QCOMPARE(emulated.baseUrl(), QStringLiteral("http://127.0.0.1:%1/v1").arg(server.port()));
        // The emulator serves the stream on the same address, in plain text.
        QCOMPARE(emulated.listenEndpoint(), (ListenEndpoint{QStringLiteral("127.0.0.1:%1").arg(server.port()), true}));
        server.putDocument("users/u1", jsonObject(R"({"name":{"stringValue":"Ada"}})"));
        QCOMPARE(await(emulated.get("users/u1")).string("name"), QStringLiteral("Ada"));
        // The user's own token, so the emulator applies the access rules to that user.
        QCOMPARE(server.requests.first().header("authorization"), QByteArray("Bearer token-1"));

        // An address given by the caller wins over the variable.
        FirestoreOptions options;
        options.baseUrl = "http://127.0.0.1:1/v1/";
        QCOMPARE(FirestoreStore("demo-orbel", tokens.provider(), nullptr, options).baseUrl(),
                 QStringLiteral("http://127.0.0.1:1/v1"));
        QCOMPARE(FirestoreStore("demo-orbel", tokens.provider(), nullptr, options).listenEndpoint(),
                 (ListenEndpoint{"127.0.0.1:1", true}));
        // A stream address of its own, as the test server has.
        options.listenUrl = "http://127.0.0.1:2";
        QCOMPARE(FirestoreStore("demo-orbel", tokens.provider(), nullptr, options).listenEndpoint(),
                 (ListenEndpoint{"127.0.0.1:2", true}));
        options.listenUrl = "https://firestore.example:8443";
        QCOMPARE(FirestoreStore("demo-orbel", tokens.provider(), nullptr, options).listenEndpoint(),
                 (ListenEndpoint{"firestore.example:8443", false}));
        if (saved.isNull())
            qunsetenv("FIRESTORE_EMULATOR_HOST");
        else
            qputenv("FIRESTORE_EMULATOR_HOST", saved);
    }
};

QTEST_GUILESS_MAIN(TestFirestoreStore)
#include "test_firestore_store.moc"
