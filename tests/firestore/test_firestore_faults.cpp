#include "firestore_rig.h"
#include "support/await.h"

#include <QElapsedTimer>
#include <QTest>

using namespace orbel;
using namespace orbel::test;

Q_DECLARE_METATYPE(orbel::test::Fault)

namespace {

constexpr int kTimeoutMs = 400;

const char *kSeed = R"({"name":{"stringValue":"Ada"},"noOfProjects":{"integerValue":"0"}})";

// Runs one store operation on the seeded document users/u1 and checks its effect when it
// succeeds; failures propagate as StoreError.
QCoro::Task<void> run(FirestoreRig &rig, const QString &operation)
{
    FirestoreStore &store = *rig.store;
    const auto sameAsSeeded = [&](const Document &d) {
        return d.path() == QStringLiteral("users/u1") && d.fields.size() == 2 && d.value("name") == Value("Ada")
               && d.value("noOfProjects") == Value(0);
    };
    if (operation == "get") {
        if (!sameAsSeeded(co_await store.get("users/u1")))
            throw std::runtime_error("get gave other fields");
    } else if (operation == "list") {
        const QList<Document> all = co_await store.list("users");
        if (all.size() != 1 || !sameAsSeeded(all.first()))
            throw std::runtime_error("list gave other documents");
    } else if (operation == "query") {
        const QList<Document> found = co_await store.query(Query::where("users", "name", QString("Ada")));
        if (found.size() != 1 || !sameAsSeeded(found.first()))
            throw std::runtime_error("query gave other documents");
    } else if (operation == "add") {
        const Fields fields{{QStringLiteral("title"), Value("Lens")}};
        const QString id = co_await store.add("users/u1/projects", fields);
        if (!rig.server.fieldsAt("users/u1/projects/" + id))
            throw std::runtime_error("add stored nothing");
    } else if (operation == "set") {
        const Fields fields{{QStringLiteral("name"), Value("Bea")}};
        co_await store.set("users/u1", fields);
        if (rig.server.fieldsAt("users/u1")->size() != 1)
            throw std::runtime_error("set kept old fields");
    } else if (operation == "update") {
        const Fields fields{{QStringLiteral("name"), Value("Bea")}};
        co_await store.update("users/u1", fields);
        if (rig.server.fieldsAt("users/u1")->size() != 2)
            throw std::runtime_error("update lost fields");
    } else if (operation == "delete") {
        co_await store.remove("users/u1");
        if (rig.server.fieldsAt("users/u1"))
            throw std::runtime_error("delete left the document");
    }
}

const QStringList kOperations{"get", "list", "query", "add", "set", "update", "delete"};

QString faultName(Fault fault)
{
    switch (fault) {
    case Fault::DropConnection:
        return "dropped connection";
    case Fault::Stall:
        return "stall";
    case Fault::InternalError:
        return "500";
    case Fault::Unavailable:
        return "503";
    case Fault::Unauthenticated:
        return "401";
    case Fault::MalformedJson:
        return "malformed JSON";
    case Fault::UnknownValueKind:
        return "unknown value kind";
    case Fault::Redirect:
        return "redirect";
    case Fault::TooManyRequests:
        return "429";
    case Fault::Drip:
        return "drip";
    case Fault::Flood:
        return "flood";
    case Fault::FloodAnnounced:
        return "announced flood";
    }
    return {};
}

} // namespace

class TestFirestoreFaults : public QObject {
    Q_OBJECT
private slots:
    // One fault on the next request, for every operation: the operation either recovers (and
    // its effect is checked) or fails with the StoreError named, never hangs or crashes.
    void oneFault_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("code");        // -1: succeeds
        QTest::addColumn<QString>("message"); // part of the error's message
        QTest::addColumn<int>("requests");

        for (const QString &op : kOperations) {
            const auto row = [&](Fault fault) -> QTestData & {
                return QTest::newRow(qPrintable(op + ", " + faultName(fault))) << op << fault;
            };
            // The connection closed before any answer: sent again on a new one, except an add,
            // which may have been stored already.
            if (op == "add")
                row(Fault::DropConnection) << int(StoreError::Code::Network) << "cannot be reached" << 1;
            else
                row(Fault::DropConnection) << -1 << QString() << 2;
            row(Fault::Stall) << int(StoreError::Code::Timeout) << "in time" << 1;
            row(Fault::InternalError) << int(StoreError::Code::Internal) << "Internal error encountered." << 1;
            if (op == "add")
                row(Fault::Unavailable) << int(StoreError::Code::Unavailable) << "currently unavailable" << 1;
            else
                row(Fault::Unavailable) << -1 << QString() << 2;
            row(Fault::Unauthenticated) << -1 << QString() << 2;
            row(Fault::MalformedJson) << int(StoreError::Code::BadResponse) << "cannot be read" << 1;
            // Writes ignore the documents in the answer; reads drop the kinds they do not store.
            row(Fault::UnknownValueKind) << -1 << QString() << 1;
        }
    }
    void oneFault()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, fault);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(int, requests);

        FirestoreRig rig(kTimeoutMs);
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.failNext(fault);
        QElapsedTimer clock;
        clock.start();
        try {
            await(run(rig, operation));
            QVERIFY2(code == -1, "the fault was not reported");
        } catch (const StoreError &e) {
            QVERIFY2(code != -1, qPrintable("unexpected failure: " + e.message()));
            QCOMPARE(int(e.code()), code);
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(rig.server.requests.size(), requests);
        QCOMPARE(rig.server.pendingFaults(), 0);
        QVERIFY(clock.elapsed() < 10 * kTimeoutMs);
        // Tokens never show up anywhere but in the Authorization header.
        for (const RecordedRequest &request : rig.server.requests) {
            QVERIFY(!request.target.contains("token-"));
            QVERIFY(!request.body.contains("token-"));
        }
    }

    void refusedTokenIsRenewedOnce_data()
    {
        QTest::addColumn<QString>("operation");
        for (const QString &op : kOperations)
            QTest::newRow(qPrintable(op)) << op;
    }
    void refusedTokenIsRenewedOnce()
    {
        QFETCH(QString, operation);
        FirestoreRig rig;
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.failNext(Fault::Unauthenticated);
        await(run(rig, operation));
        QCOMPARE(rig.server.requests.size(), 2);
        QCOMPARE(rig.server.requests[0].header("authorization"), QByteArray("Bearer token-1"));
        QCOMPARE(rig.server.requests[1].header("authorization"), QByteArray("Bearer token-2"));
        QCOMPARE(rig.tokens.calls, (QList<bool>{false, true}));
        // Later requests keep the renewed token without asking again.
        try {
            await(rig.store->list("users"));
        } catch (const StoreError &) {
        }
        QCOMPARE(rig.server.requests.last().header("authorization"), QByteArray("Bearer token-2"));
    }

    void aTokenRefusedTwiceFails()
    {
        FirestoreRig rig;
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.failNext(Fault::Unauthenticated, 2);
        try {
            await(rig.store->get("users/u1"));
            QFAIL("a refused token was accepted");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::Unauthenticated);
            QCOMPARE(e.message(), QStringLiteral("Request had invalid authentication credentials."));
        }
        QCOMPARE(rig.server.requests.size(), 2); // renewed once, not in a loop
    }

    void unavailableIsRetriedAFewTimesOnly_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("requests");
        QTest::newRow("two, then an answer") << 2 << true << 3;
        QTest::newRow("as many as retries") << 3 << true << 4;
        QTest::newRow("one too many") << 4 << false << 4;
        QTest::newRow("unending") << 50 << false << 4;
    }
    void unavailableIsRetriedAFewTimesOnly()
    {
        QFETCH(int, failures);
        QFETCH(bool, succeeds);
        QFETCH(int, requests);
        FirestoreRig rig(2000, 3);
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.failNext(Fault::Unavailable, failures);
        try {
            await(rig.store->list("users"));
            QVERIFY(succeeds);
        } catch (const StoreError &e) {
            QVERIFY(!succeeds);
            QCOMPARE(e.code(), StoreError::Code::Unavailable);
            QCOMPARE(e.message(), QStringLiteral("The service is currently unavailable."));
        }
        QCOMPARE(rig.server.requests.size(), requests);
    }

    // A redirect is never followed: neither the identity token nor the body reaches the
    // address it names, whatever the method, and the failure says what happened.
    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("target"); // "other host", "same server"
        for (const QString op : {"get", "add", "update"}) {
            for (const int status : {302, 307})
                QTest::addRow("%s, %d to another host", qPrintable(op), status) << op << status << "other host";
        }
        QTest::newRow("get, 302 to itself (a loop)") << "get" << 302 << "same server";
    }
    void redirectsAreNotFollowed()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QString, target);
        FirestoreRig rig(kTimeoutMs);
        FirestoreTestServer other(QStringLiteral("demo-orbel"), QHostAddress(QStringLiteral("127.0.0.2")));
        if (!other.isListening())
            QSKIP("127.0.0.2 cannot be listened on here");
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        other.putDocument("users/u1", jsonObject(kSeed));
        const QString base = target == QLatin1String("same server") ? rig.server.origin() : other.origin();
        rig.server.redirectStatus = status;
        rig.server.redirectTo = (base + "/v1/" + rig.server.root() + "/users/u1").toUtf8();
        rig.server.failNext(Fault::Redirect, 5);
        try {
            await(run(rig, operation));
            QFAIL("a redirected request succeeded");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::BadResponse);
            QVERIFY2(e.message().contains(QStringLiteral("redirected the request (HTTP %1)").arg(status)),
                     qPrintable(e.message()));
        }
        QCOMPARE(rig.server.requests.size(), 1);
        QCOMPARE(other.requests.size(), 0);
        QCOMPARE(other.connectionsAccepted, 0);
    }

    // However slowly the bytes come, one attempt ends at its deadline.
    void aDrippingAnswerEndsAtTheDeadline()
    {
        FirestoreRig rig(RestOptions{.timeoutMs = 1000, .deadlineMs = 1500, .maxRetries = 3, .backoffMs = 5});
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.dripIntervalMs = 50; // 20 bytes a second, each well inside the idle timeout
        rig.server.failNext(Fault::Drip);
        QElapsedTimer clock;
        clock.start();
        try {
            await(rig.store->get("users/u1"));
            QFAIL("a dripping answer was waited for to its end");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::Timeout);
        }
        QVERIFY2(clock.elapsed() >= 1400 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rig.server.requests.size(), 1);
    }

    void answersOverTheSizeLimitAreRefused_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("announced length over the limit") << Fault::FloodAnnounced;
        QTest::newRow("no length, bytes past the limit") << Fault::Flood;
    }
    void answersOverTheSizeLimitAreRefused()
    {
        QFETCH(Fault, fault);
        FirestoreRig rig(RestOptions{.timeoutMs = 2000, .maxAnswerBytes = 256 * 1024, .backoffMs = 5});
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.failNext(fault);
        QElapsedTimer clock;
        clock.start();
        try {
            await(rig.store->list("users"));
            QFAIL("an answer over the limit was taken");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::BadResponse);
            QVERIFY2(e.message().contains(QStringLiteral("larger than 0.25 MiB")), qPrintable(e.message()));
        }
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rig.server.requests.size(), 1);
        // An answer within the limit still comes through.
        QCOMPARE(await(rig.store->list("users")).size(), 1);
    }

    // 503 and 429 are retried for requests that may run twice, after the wait the service asks for.
    void retryAfterIsHonoured_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("minimumMs");
        QTest::newRow("503, Retry-After 1 s") << "get" << Fault::Unavailable << QByteArray("1") << 2 << 950;
        QTest::newRow("429, Retry-After 1 s") << "get" << Fault::TooManyRequests << QByteArray("1") << 2 << 950;
        QTest::newRow("429, no Retry-After") << "list" << Fault::TooManyRequests << QByteArray() << 2 << 0;
        QTest::newRow("429 on an add: not sent again") << "add" << Fault::TooManyRequests << QByteArray("1") << 1 << 0;
        QTest::newRow("503, Retry-After past the longest wait")
            << "get" << Fault::Unavailable << QByteArray("3600") << 1 << 0;
    }
    void retryAfterIsHonoured()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, fault);
        QFETCH(QByteArray, retryAfter);
        QFETCH(int, requests);
        QFETCH(int, minimumMs);
        FirestoreRig rig(RestOptions{.timeoutMs = 2000, .maxRetries = 3, .backoffMs = 5, .maxRetryAfterMs = 5000});
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.retryAfter = retryAfter;
        rig.server.failNext(fault);
        QElapsedTimer clock;
        clock.start();
        bool succeeded = true;
        try {
            await(run(rig, operation));
        } catch (const StoreError &) {
            succeeded = false;
        }
        QCOMPARE(succeeded, requests == 2);
        QCOMPARE(rig.server.requests.size(), requests);
        QVERIFY2(clock.elapsed() >= minimumMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    void connectionsThatKeepDroppingFail()
    {
        FirestoreRig rig(kTimeoutMs);
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.failNext(Fault::DropConnection, 20);
        try {
            await(rig.store->get("users/u1"));
            QFAIL("a request went through a server that never answers");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::Network);
        }
        QVERIFY2(rig.server.requests.size() <= 4, qPrintable(QString::number(rig.server.requests.size())));
    }

    void addIsNeverSentTwice_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("503") << Fault::Unavailable;
        QTest::newRow("dropped connection") << Fault::DropConnection;
        QTest::newRow("stall") << Fault::Stall;
    }
    void addIsNeverSentTwice()
    {
        QFETCH(Fault, fault);
        FirestoreRig rig(kTimeoutMs);
        rig.server.failNext(fault);
        QVERIFY_THROWS_EXCEPTION(StoreError, await(rig.store->add("users/u1/projects", {{"title", Value("Lens")}})));
        QCOMPARE(rig.server.requests.size(), 1);
        QCOMPARE(rig.server.documentCount(), 0);
    }

    void unknownKindsReadAsAbsent()
    {
        FirestoreRig rig;
        rig.server.putDocument("users/u1", jsonObject(R"({"name":{"stringValue":"Ada"},
            "where":{"geoPointValue":{"latitude":1,"longitude":2}},"future":{"someNewValue":"x"},
            "bad":{"integerValue":"ten"},"flag":{"booleanValue":false}})"));
        const Document document = await(rig.store->get("users/u1"));
        QCOMPARE(document.fields.keys(), QStringList{"name"});
        QVERIFY(!document.value("where").has_value());
        QCOMPARE(document.string("future"), QString());
    }

    void queryStreamErrorFails()
    {
        // runQuery answers as a stream: an error after the first results still fails the query.
        class StreamFailingServer : public FirestoreTestServer {
        protected:
            HttpAnswer handle(const RecordedRequest &) override
            {
                return {200, R"([{"document":{"name":"projects/demo-orbel/databases/(default)/documents/users/a"},
                    "readTime":"2024-01-01T00:00:00Z"},{"error":{"code":409,"message":"The query was aborted.",
                    "status":"ABORTED"}}])"};
            }
        };
        StreamFailingServer server;
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
        try {
            await(store.query(Query::where("users", "name", QString("Ada"))));
            QFAIL("a failed query gave results");
        } catch (const StoreError &e) {
            QCOMPARE(e.message(), QStringLiteral("The query was aborted."));
        }
    }

    void aPageTokenThatRepeatsEndsTheListing()
    {
        class LoopingServer : public FirestoreTestServer {
        protected:
            HttpAnswer handle(const RecordedRequest &) override
            {
                return {200, R"({"documents":[{"name":"projects/demo-orbel/databases/(default)/documents/users/a"}],
                    "nextPageToken":"again"})"};
            }
        };
        LoopingServer server;
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
        try {
            await(store.list("users"));
            QFAIL("an endless listing ended well");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::BadResponse);
        }
        QCOMPARE(server.requests.size(), 2);
    }

    // A service that leads back to any token it handed out before (not only the last one) ends
    // the listing at once, having sent each token once.
    void aPageTokenSentBeforeEndsTheListing_data()
    {
        QTest::addColumn<QStringList>("cycle");
        QTest::addColumn<int>("requests");
        QTest::newRow("A, B, A, B, ...") << QStringList{"A", "B"} << 3;
        QTest::newRow("A, B, C, A, ...") << QStringList{"A", "B", "C"} << 4;
        QTest::newRow("A, B, C, B, A, ...: back to the middle") << QStringList{"A", "B", "C", "B", "A"} << 4;
        QTest::newRow("reserved characters") << QStringList{"a+/=&b", "a b", "a%2Bb"} << 4;
    }
    void aPageTokenSentBeforeEndsTheListing()
    {
        QFETCH(QStringList, cycle);
        QFETCH(int, requests);
        FirestoreRig rig;
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        rig.server.loopPages(cycle);
        try {
            await(rig.store->list("users"));
            QFAIL("an endless listing ended well");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::BadResponse);
            QCOMPARE(e.message(), QStringLiteral("The cloud store's listing of users led back to a page it had "
                                                 "already sent."));
        }
        QCOMPARE(rig.server.requests.size(), requests);
        QStringList sent;
        for (const RecordedRequest &request : rig.server.requests)
            sent.append(request.formQueryValue("pageToken"));
        QCOMPARE(sent, QStringList{QString()} + cycle.mid(0, requests - 1));
    }

    // Whatever the pages do, a listing ends at its own deadline, even while one page or one wait
    // before a retry would still have time left by the request's own limits.
    void aListingEndsAtItsDeadline_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("minimumMs");
        QTest::newRow("a new page for ever") << "endless" << int(StoreError::Code::Timeout)
                                             << "The listing of users did not finish within 0.8 s." << 750;
        QTest::newRow("a page that drips")
            << "drip" << int(StoreError::Code::Timeout) << "The listing of users did not finish within 0.8 s." << 750;
        QTest::newRow("a retry asked for after the deadline")
            << "busy" << int(StoreError::Code::Unavailable) << "The service is currently unavailable." << 0;
    }
    void aListingEndsAtItsDeadline()
    {
        QFETCH(QString, service);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(int, minimumMs);
        FirestoreRig rig(
            RestOptions{
                .timeoutMs = 5000, .deadlineMs = 20000, .maxRetries = 3, .backoffMs = 5, .maxRetryAfterMs = 20000},
            800);
        rig.server.putDocument("users/u1", jsonObject(kSeed));
        if (service == QLatin1String("endless")) {
            rig.server.loopPages();
        } else if (service == QLatin1String("drip")) {
            rig.server.dripIntervalMs = 100; // the page would take far longer than its own 20 s
            rig.server.failNext(Fault::Drip);
        } else {
            rig.server.retryAfter = "5";
            rig.server.failNext(Fault::Unavailable);
        }
        QElapsedTimer clock;
        clock.start();
        try {
            await(rig.store->list("users"));
            QFAIL("a listing went past its deadline");
        } catch (const StoreError &e) {
            QCOMPARE(int(e.code()), code);
            QCOMPARE(e.message(), message);
        }
        QVERIFY2(clock.elapsed() >= minimumMs && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        if (service == QLatin1String("endless"))
            QVERIFY(rig.server.requests.size() > 1);
        else
            QCOMPARE(rig.server.requests.size(), 1);
    }

    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("get: an array") << "get" << QByteArray("[]");
        QTest::newRow("get: no name") << "get" << QByteArray(R"({"fields":{}})");
        QTest::newRow("list: an array") << "list" << QByteArray("[1,2]");
        QTest::newRow("query: an object") << "query" << QByteArray(R"({"document":{}})");
        QTest::newRow("add: no name") << "add" << QByteArray(R"({"fields":{}})");
        QTest::newRow("set: a number") << "set" << QByteArray("5");
        QTest::newRow("get: empty body") << "get" << QByteArray("");
    }
    void answersOfTheWrongShapeFail()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, answer);
        class FixedServer : public FirestoreTestServer {
        public:
            QByteArray body;

        protected:
            HttpAnswer handle(const RecordedRequest &) override { return {200, body}; }
        };
        FixedServer server;
        server.body = answer;
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
        try {
            if (operation == "get")
                await(store.get("users/u1"));
            else if (operation == "list")
                await(store.list("users"));
            else if (operation == "query")
                await(store.query(Query::where("users", "a", QString("b"))));
            else if (operation == "add")
                await(store.add("users", {}));
            else
                await(store.set("users/u1", {}));
            QFAIL("an unreadable answer was taken");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::BadResponse);
        }
    }

    void errorBodiesWithoutAMessageStillSayWhat()
    {
        class BareServer : public FirestoreTestServer {
        protected:
            HttpAnswer handle(const RecordedRequest &) override { return {403, "<html>Forbidden</html>", "text/html"}; }
        };
        BareServer server;
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
        try {
            await(store.get("users/u1"));
            QFAIL("a refusal was taken as an answer");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::PermissionDenied);
            QVERIFY2(e.message().contains("403"), qPrintable(e.message()));
        }
    }

    void noServerAtAll()
    {
        quint16 port = 0;
        {
            FirestoreTestServer closed; // take a free port, then let it go
            port = closed.port();
        }
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1/v1").arg(port);
        FirestoreStore store("demo-orbel", tokens.provider(), nullptr, options);
        try {
            await(store.get("users/u1"));
            QFAIL("a request without a server succeeded");
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::Network);
        }
    }
};

QTEST_GUILESS_MAIN(TestFirestoreFaults)
#include "test_firestore_faults.moc"
