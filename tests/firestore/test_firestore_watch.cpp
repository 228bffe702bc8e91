// Watches of the cloud store on the Firestore test server's Listen stream. Another client writes
// through the REST API (a store of its own, with its own token); the watch must report each
// change once, resume after a dropped connection without losing or repeating one, and stop
// cleanly when released.
#include "backend/store/firestore_codec.h"
#include "firestore/firestore_rig.h"
#include "support/await.h"
#include "support/firestore_listen_service.h"

#include <QSignalSpy>
#include <QTest>

using namespace orbel;
using namespace orbel::test;

namespace {

const QString kTasks = "users/ada/projects/p1/tasks";

QJsonObject titled(const QString &title)
{
    return firestore::encodeFields({{"taskTitle", title}});
}

// Every report of one watch, in order.
struct Reports {
    explicit Reports(DocumentWatch &watch)
    {
        QObject::connect(&watch, &DocumentWatch::changed, &watch,
                         [this](const QList<DocumentChange> &changes, bool initial) {
                             all.append({changes, initial});
                         });
        QObject::connect(&watch, &DocumentWatch::failed, &watch,
                         [this](const QString &message) { failures.append(message); });
    }

    // "+id title", "~id title" and "-id" for every change reported after the first report.
    QStringList changes() const
    {
        QStringList out;
        for (qsizetype i = 1; i < all.size(); ++i)
            for (const DocumentChange &c : all[i].first) {
                const QString title = c.document.string("taskTitle");
                switch (c.kind) {
                case DocumentChange::Kind::Added:
                    out.append("+" + c.document.id() + " " + title);
                    break;
                case DocumentChange::Kind::Changed:
                    out.append("~" + c.document.id() + " " + title);
                    break;
                case DocumentChange::Kind::Removed:
                    out.append("-" + c.document.id());
                    break;
                }
            }
        out.sort();
        return out;
    }

    QStringList initialIds() const
    {
        QStringList out;
        if (!all.isEmpty())
            for (const DocumentChange &c : all.first().first)
                out.append(c.document.id());
        out.sort();
        return out;
    }

    QList<std::pair<QList<DocumentChange>, bool>> all;
    QStringList failures;
};

// Another member's program: its own store and token on the same server.
struct OtherClient {
    explicit OtherClient(FirestoreTestServer &server)
    {
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        store = std::make_unique<FirestoreStore>(server.projectId(), tokens.provider(), nullptr, options);
    }
    TestTokens tokens;
    std::unique_ptr<FirestoreStore> store;
};

struct WatchRig {
    WatchRig()
    {
        rig.server.putDocument(kTasks + "/a", titled("Grind"));
        rig.server.putDocument(kTasks + "/b", titled("Polish"));
        rig.server.putDocument("users/ada/projects/p1/notes/n1", titled("not a task"));
    }
    FirestoreRig rig;
    OtherClient other{rig.server};
};

} // namespace

class TestFirestoreWatch : public QObject {
    Q_OBJECT
private slots:
    // The first report is the collection as it is; then each write of another client shows
    // once, with only the document it touched sent on the stream.
    void followsAnotherClientsWrites()
    {
        WatchRig w;
        const auto watch = w.rig.store->watch(kTasks);
        Reports reports(*watch);
        QTRY_COMPARE(reports.all.size(), 1);
        QVERIFY(reports.all.first().second);
        QCOMPARE(reports.initialIds(), (QStringList{"a", "b"}));
        for (const DocumentChange &c : reports.all.first().first)
            QCOMPARE(c.kind, DocumentChange::Kind::Added);

        const qint64 sentBefore = w.rig.server.listen().log().documentsSent;
        const QString added = await(w.other.store->add(kTasks, {{"taskTitle", "Coat"}}));
        await(w.other.store->update(kTasks + "/a", {{"taskTitle", "Grind finer"}}));
        await(w.other.store->remove(kTasks + "/b"));
        await(w.other.store->set("users/ada/projects/p1/notes/n2", {{"taskTitle", "elsewhere"}}));
        QTRY_COMPARE(reports.changes().size(), 3);
        QCOMPARE(reports.changes(), (QStringList{"+" + added + " Coat", "-b", "~a Grind finer"}));
        for (qsizetype i = 1; i < reports.all.size(); ++i)
            QVERIFY(!reports.all[i].second);
        // The two documents written, nothing more; no listing over REST.
        QCOMPARE(w.rig.server.listen().log().documentsSent - sentBefore, 2);
        for (const RecordedRequest &request : w.rig.server.requests)
            QVERIFY2(request.method != "GET" && !request.path.endsWith(":runQuery"), request.target.constData());
        QCOMPARE(w.rig.server.listen().log().streamsOpened, 1);
        QCOMPARE(w.rig.tokens.calls, QList<bool>{false});
    }

    // A document watch shares the stream and sees its one document change and go.
    void followsOneDocument()
    {
        WatchRig w;
        const auto tasks = w.rig.store->watch(kTasks);
        const auto one = w.rig.store->watch(kTasks + "/a");
        const auto missing = w.rig.store->watch(kTasks + "/zz");
        Reports taskReports(*tasks), oneReports(*one), missingReports(*missing);
        QTRY_COMPARE(oneReports.all.size(), 1);
        QTRY_COMPARE(missingReports.all.size(), 1);
        QCOMPARE(oneReports.initialIds(), QStringList{"a"});
        QCOMPARE(missingReports.initialIds(), QStringList{});

        await(w.other.store->update(kTasks + "/b", {{"taskTitle", "Polish more"}}));
        await(w.other.store->update(kTasks + "/a", {{"taskTitle", "Grind again"}}));
        await(w.other.store->set(kTasks + "/zz", {{"taskTitle", "Late"}}));
        QTRY_COMPARE(oneReports.changes(), QStringList{"~a Grind again"});
        QTRY_COMPARE(missingReports.changes(), QStringList{"+zz Late"});
        await(w.other.store->remove(kTasks + "/a"));
        QTRY_COMPARE(oneReports.changes(), (QStringList{"-a", "~a Grind again"}));
        QTRY_COMPARE(taskReports.changes().size(), 4);
        QCOMPARE(w.rig.server.listen().log().streamsOpened, 1);
    }

    // The connection is cut and the documents change while it is down: the stream comes back on
    // its own, resumes each target from its token, and the watch reports exactly what changed,
    // sent once. The next change after that arrives too.
    void resumesAfterADroppedConnection()
    {
        WatchRig w;
        const auto watch = w.rig.store->watch(kTasks);
        Reports reports(*watch);
        QTRY_COMPARE(reports.all.size(), 1);

        w.rig.server.listen().dropConnections();
        // Written while the stream is down (before the event loop runs again).
        w.rig.server.putDocument(kTasks + "/a", titled("Grind while away"));
        w.rig.server.putDocument(kTasks + "/c", titled("Coat"));
        w.rig.server.removeDocument(kTasks + "/b");
        const qint64 sentBefore = w.rig.server.listen().log().documentsSent;
        QTRY_COMPARE(reports.changes(), (QStringList{"+c Coat", "-b", "~a Grind while away"}));
        QTRY_COMPARE(w.rig.server.listen().log().streamsOpened, 2);
        const ListenLog afterDrop = w.rig.server.listen().log();
        QCOMPARE(afterDrop.targetsResumed, 1);
        QCOMPARE(afterDrop.targetsWhole, 1); // only the first listing
        QCOMPARE(afterDrop.documentsSent - sentBefore, 2);

        await(w.other.store->update(kTasks + "/c", {{"taskTitle", "Second coat"}}));
        QTRY_COMPARE(reports.changes().size(), 4);
        QCOMPARE(reports.changes().last(), QStringLiteral("~c Second coat"));
        QCOMPARE(reports.failures, QStringList{});
    }

    // While the service is down the watch keeps trying, each pause twice the one before (20 ms
    // up to 500 ms here), not at a steady beat; once the service is back it reports as usual.
    void backsOffWhileTheServiceIsDown()
    {
        WatchRig w;
        w.rig.server.listen().failStreams(true);
        const auto watch = w.rig.store->watch(kTasks);
        Reports reports(*watch);
        QTRY_VERIFY(w.rig.server.listen().log().streamsOpened >= 2);
        QTest::qWait(1000);
        // 20 + 40 + 80 + 160 + 320 + 500 ms: at most seven tries in that second (a steady
        // 20 ms would be fifty); a slower machine only makes fewer.
        const int tries = w.rig.server.listen().log().streamsOpened;
        QVERIFY2(tries <= 8, qPrintable(QString::number(tries)));
        QCOMPARE(reports.all.size(), 0);
        QCOMPARE(reports.failures, QStringList{});

        w.rig.server.listen().failStreams(false);
        QTRY_COMPARE(reports.all.size(), 1);
        QCOMPARE(reports.initialIds(), (QStringList{"a", "b"}));
    }

    // A service that has forgotten the deletions made while the stream was away says only how
    // many documents the target holds: the watch finds out which one went by listening anew,
    // and reports the removal without reporting the unchanged documents again.
    void findsADeletionTheServiceForgot()
    {
        WatchRig w;
        const auto watch = w.rig.store->watch(kTasks);
        Reports reports(*watch);
        QTRY_COMPARE(reports.all.size(), 1);

        w.rig.server.listen().forgetDeletions(true);
        w.rig.server.listen().dropConnections();
        w.rig.server.removeDocument(kTasks + "/b");
        QTRY_COMPARE(reports.changes(), QStringList{"-b"});
        QTRY_COMPARE(w.rig.server.listen().log().targetsWhole, 2);

        await(w.other.store->update(kTasks + "/a", {{"taskTitle", "Grind again"}}));
        QTRY_COMPARE(reports.changes(), (QStringList{"-b", "~a Grind again"}));
    }

    // Released while changes stream in, from outside a report and from inside one: nothing
    // reaches a released watch, the others go on, and the stream closes once none is left.
    void releasedWatchesStopCleanly()
    {
        WatchRig w;
        auto early = w.rig.store->watch(kTasks);
        auto selfReleasing = w.rig.store->watch(kTasks);
        auto staying = w.rig.store->watch(kTasks);
        int earlyReports = 0;
        int selfReports = 0;
        connect(early.get(), &DocumentWatch::changed, this, [&] { ++earlyReports; });
        connect(selfReleasing.get(), &DocumentWatch::changed, this, [&](const QList<DocumentChange> &, bool initial) {
            ++selfReports;
            if (!initial)
                selfReleasing.reset(); // the receiver lets go of its own watch
        });
        Reports stayingReports(*staying);
        // Each target is sent whole on its own, in no set order: each watch has its first report
        // when its own target is.
        QTRY_COMPARE(stayingReports.all.size(), 1);
        QTRY_COMPARE(earlyReports, 1);
        QTRY_COMPARE(selfReports, 1);

        // A burst of writes, then a release while their answers are still on the way.
        for (int i = 0; i < 40; ++i)
            w.rig.server.putDocument(kTasks + QStringLiteral("/n%1").arg(i, 2, 10, QLatin1Char('0')), titled("burst"));
        early.reset();
        QTRY_COMPARE(stayingReports.changes().size(), 40);
        QCOMPARE(earlyReports, 1);
        QCOMPARE(selfReports, 2);
        QVERIFY(!selfReleasing);
        QTRY_COMPARE(w.rig.server.listen().log().targetsRemoved, 2);

        await(w.other.store->update(kTasks + "/a", {{"taskTitle", "After"}}));
        QTRY_COMPARE(stayingReports.changes().size(), 41);
        QCOMPARE(earlyReports, 1);
        QCOMPARE(selfReports, 2);

        staying.reset();
        QTRY_COMPARE(w.rig.server.listen().log().openStreams, 0);
        // A new watch opens a new stream.
        const auto again = w.rig.store->watch(kTasks);
        Reports againReports(*again);
        QTRY_COMPARE(againReports.all.size(), 1);
        QCOMPARE(w.rig.server.listen().log().streamsOpened, 2);
    }

    // A store destroyed with watches still open cancels its stream; the watches outlive it
    // without harm.
    void storeGoesBeforeItsWatches()
    {
        WatchRig w;
        auto watch = w.rig.store->watch(kTasks);
        Reports reports(*watch);
        QTRY_COMPARE(reports.all.size(), 1);
        w.rig.store.reset();
        QTRY_COMPARE(w.rig.server.listen().log().openStreams, 0);
        w.rig.server.putDocument(kTasks + "/c", titled("Coat"));
        QTest::qWait(50);
        QCOMPARE(reports.all.size(), 1);
        watch.reset();
    }

    // The service refuses the stream's token (it expired): the watch renews it once and goes on
    // from where it was, on a stream with the new token.
    void renewsARefusedToken()
    {
        WatchRig w;
        const auto watch = w.rig.store->watch(kTasks);
        Reports reports(*watch);
        QTRY_COMPARE(reports.all.size(), 1);

        w.rig.server.listen().refuseToken("token-1");
        QTRY_COMPARE(w.rig.server.listen().log().tokens, (QList<QByteArray>{"token-1", "token-2"}));
        QCOMPARE(w.rig.tokens.calls, (QList<bool>{false, true}));
        await(w.other.store->update(kTasks + "/a", {{"taskTitle", "Renewed"}}));
        QTRY_COMPARE(reports.changes(), QStringList{"~a Renewed"});
        QCOMPARE(w.rig.server.listen().log().targetsResumed, 1);
        QCOMPARE(reports.failures, QStringList{});
    }

    // The account service renewed the token by itself: the open stream hands over to one with
    // the new token, resuming, without a refusal first.
    void takesOverARenewedToken()
    {
        FirestoreTestServer server;
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        options.listenUrl = server.listenUrl();
        options.listen = kTestListenOptions;
        options.listen.renewCheckMs = 30;
        FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
        server.putDocument(kTasks + "/a", titled("Grind"));
        const auto watch = store.watch(kTasks);
        Reports reports(*watch);
        QTRY_COMPARE(reports.all.size(), 1);

        tokens.renew();
        QTRY_COMPARE(server.listen().log().tokens, (QList<QByteArray>{"token-1", "token-2"}));
        QTRY_COMPARE(server.listen().log().targetsResumed, 1);
        QTRY_COMPARE(server.listen().log().openStreams, 1);
        server.putDocument(kTasks + "/a", titled("Grind on"));
        QTRY_COMPARE(reports.changes(), QStringList{"~a Grind on"});
        QVERIFY(!tokens.calls.contains(true));
    }

    // The stream stays open a while after the last watch went; a watch taken then by another
    // user (a new token) does not ride on the old user's stream but gets one of its own, while
    // the same user's next watch does.
    void aLingeringStreamServesOnlyItsUser()
    {
        FirestoreTestServer server;
        TestTokens tokens;
        FirestoreOptions options;
        options.baseUrl = server.apiBaseUrl();
        options.listenUrl = server.listenUrl();
        options.listen = kTestListenOptions;
        options.listen.lingerMs = 60000;
        FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
        server.putDocument(kTasks + "/a", titled("Grind"));
        {
            const auto first = store.watch(kTasks);
            Reports reports(*first);
            QTRY_COMPARE(reports.all.size(), 1);
        }
        {
            const auto same = store.watch(kTasks);
            Reports reports(*same);
            QTRY_COMPARE(reports.all.size(), 1);
            QCOMPARE(server.listen().log().streamsOpened, 1);
        }
        tokens.renew(); // someone else signed in
        const auto other = store.watch("users/bob/projects");
        Reports reports(*other);
        QTRY_COMPARE(reports.all.size(), 1);
        const ListenLog log = server.listen().log();
        QCOMPARE(log.tokens, (QList<QByteArray>{"token-1", "token-2"}));
        QCOMPARE(log.targetsWhole, 3);
        QTRY_COMPARE(server.listen().log().openStreams, 1);
    }

    // What the service refuses for good reaches the watches' error path: a target the rules
    // deny (the other watches go on), a token refused even after renewal, nobody signed in.
    void refusalsReachTheWatch()
    {
        {
            WatchRig w;
            w.rig.server.listen().denyCollection("users/bob/projects");
            const auto denied = w.rig.store->watch("users/bob/projects");
            const auto allowed = w.rig.store->watch(kTasks);
            Reports deniedReports(*denied), allowedReports(*allowed);
            QTRY_COMPARE(deniedReports.failures.size(), 1);
            QVERIFY2(deniedReports.failures.first().contains("Missing or insufficient permissions"),
                     qPrintable(deniedReports.failures.first()));
            QCOMPARE(deniedReports.all.size(), 0);
            QTRY_COMPARE(allowedReports.all.size(), 1);
            await(w.other.store->update(kTasks + "/a", {{"taskTitle", "Still"}}));
            QTRY_COMPARE(allowedReports.changes(), QStringList{"~a Still"});
        }
        {
            WatchRig w;
            w.rig.server.listen().refuseToken("token-1");
            w.rig.server.listen().refuseToken("token-2");
            const auto watch = w.rig.store->watch(kTasks);
            Reports reports(*watch);
            QTRY_COMPARE(reports.failures.size(), 1);
            QVERIFY2(reports.failures.first().contains("refused the sign-in"), qPrintable(reports.failures.first()));
            QCOMPARE(w.rig.tokens.calls, (QList<bool>{false, true}));
        }
        {
            WatchRig w;
            w.rig.tokens.signedOut = true;
            const auto watch = w.rig.store->watch(kTasks);
            Reports reports(*watch);
            QTRY_COMPARE(reports.failures.size(), 1);
            QCOMPARE(w.rig.server.listen().log().streamsOpened, 0);
        }
        {
            WatchRig w;
            w.rig.tokens.failing = true;
            const auto watch = w.rig.store->watch(kTasks);
            Reports reports(*watch);
            QTRY_COMPARE(reports.failures.size(), 1);
            QVERIFY2(reports.failures.first().contains("The sign-in has expired"),
                     qPrintable(reports.failures.first()));
        }
    }
};

QTEST_GUILESS_MAIN(TestFirestoreWatch)
#include "test_firestore_watch.moc"
