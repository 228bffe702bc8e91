// A commit writes all of its documents or none, the same way on the local workspace, on the cloud
// store (against its loopback stand-in) and on the in-memory store the controller tests use.
#include "backend/store/local_store.h"
#include "firestore/firestore_rig.h"
#include "model/paths.h"
#include "store_checks.h"
#include "support/await.h"
#include "support/fake_document_store.h"
#include "support/temp_workspace.h"

#include <QTest>

#include <memory>

using namespace orbel;
using namespace orbel::test;
using Code = StoreError::Code;

namespace {

// One of the three stores, by name, with a way to count what reached the cloud stand-in.
class StoreUnderTest {
public:
    explicit StoreUnderTest(const QString &kind)
    {
        if (kind == QLatin1String("local")) {
            m_workspace = std::make_unique<TempWorkspace>();
            m_local = LocalStore::open(m_workspace->path());
        } else if (kind == QLatin1String("cloud")) {
            m_cloud = std::make_unique<FirestoreRig>();
        } else {
            m_fake = std::make_unique<FakeDocumentStore>();
        }
    }

    DocumentStore &store()
    {
        if (m_local)
            return *m_local;
        if (m_cloud)
            return *m_cloud->store;
        return *m_fake;
    }

    // Commit requests the cloud stand-in received; -1 for the other stores.
    qsizetype commitsSent() const
    {
        if (!m_cloud)
            return -1;
        qsizetype n = 0;
        for (const RecordedRequest &request : m_cloud->server.requests)
            n += request.path.endsWith(QLatin1String(":commit")) ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<LocalStore> m_local;
    std::unique_ptr<FirestoreRig> m_cloud;
    std::unique_ptr<FakeDocumentStore> m_fake;
};

const QString kHeader = paths::project("u2", "p1");
const QString kMemberU1 = paths::member("u2", "p1", "u1");
const QString kMemberU2 = paths::member("u2", "p1", "u2");
const QString kOldMember = paths::member("u2", "p1", "u9");
const QString kTask = paths::join(paths::tasks("u2", "p1"), "t1");

// Fields of a document, or nothing when it is absent.
std::optional<Fields> fieldsOf(DocumentStore &store, const QString &path)
{
    try {
        return await(store.get(path)).fields;
    } catch (const StoreError &e) {
        if (e.code() != Code::NotFound)
            throw;
    }
    return std::nullopt;
}

// The same keys with the same values, in any order (the cloud store keeps no order of keys).
bool holds(const std::optional<Fields> &stored, const Fields &expected)
{
    if (!stored || stored->size() != expected.size())
        return false;
    for (const auto &[key, value] : expected)
        if (stored->value(key) != std::optional<Value>(value))
            return false;
    return true;
}

// A task and a former member's document stand before every commit below.
void seed(DocumentStore &store)
{
    await(store.set(kTask, {{"taskTitle", "Lens"}, {"status", "todo"}, {"priorityLevel", 1}}));
    await(store.set(kOldMember, {{"uid", "u9"}, {"username", "Old"}}));
}

void addStores()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"local", "cloud", "fake"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

} // namespace

class TestStoreCommit : public QObject {
    Q_OBJECT
private slots:
    void everyWriteLandsInTheOrderGiven_data() { addStores(); }
    void everyWriteLandsInTheOrderGiven()
    {
        QFETCH(QString, kind);
        StoreUnderTest under(kind);
        DocumentStore &store = under.store();
        seed(store);

        // A copy's header and members together, a task's status, a former member gone; a later
        // write of the same document sees the earlier one.
        await(store.commit({
            Write::set(kHeader, {{"projectId", "p1"}, {"title", "Optics"}, {"lead", "assign lead"}}),
            Write::set(kMemberU1, {{"uid", "u1"}, {"username", "Ada"}}),
            Write::set(kMemberU2, {{"uid", "u2"}, {"username", "Bea"}}),
            Write::update(kTask, {{"status", "inProgress"}}), Write::remove(kOldMember),
            Write::update(kHeader, {{"lead", "Ada"}}),
            Write::remove(paths::member("u2", "p1", "nobody")), // absent: no failure
        }));

        const Fields header{{"projectId", "p1"}, {"title", "Optics"}, {"lead", "Ada"}};
        QVERIFY(holds(fieldsOf(store, kHeader), header));
        QVERIFY(holds(fieldsOf(store, kMemberU1), Fields{{"uid", "u1"}, {"username", "Ada"}}));
        QVERIFY(holds(fieldsOf(store, kMemberU2), Fields{{"uid", "u2"}, {"username", "Bea"}}));
        QVERIFY(holds(fieldsOf(store, kTask),
                      Fields{{"taskTitle", "Lens"}, {"status", "inProgress"}, {"priorityLevel", 1}}));
        QVERIFY(!fieldsOf(store, kOldMember));
        QCOMPARE(sortedIds(await(store.list(paths::members("u2", "p1")))), QStringList({"u1", "u2"}));
        if (under.commitsSent() >= 0)
            QCOMPARE(under.commitsSent(), 1);
    }

    // A write that fails anywhere in the commit leaves every document as it was before it.
    void aFailingWriteLeavesEveryDocumentAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("failingAt"); // the index of the update of a missing document
        for (const char *kind : {"local", "cloud", "fake"}) {
            QTest::addRow("%s, first", kind) << QString::fromLatin1(kind) << 0;
            QTest::addRow("%s, last", kind) << QString::fromLatin1(kind) << 3;
        }
    }
    void aFailingWriteLeavesEveryDocumentAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(int, failingAt);
        StoreUnderTest under(kind);
        DocumentStore &store = under.store();
        seed(store);

        QList<Write> writes{Write::set(kHeader, {{"projectId", "p1"}}), Write::update(kTask, {{"status", "completed"}}),
                            Write::remove(kOldMember)};
        writes.insert(failingAt, Write::update(paths::member("u2", "p1", "missing"), {{"username", "X"}}));
        const auto failure = storeFailure([&] { await(store.commit(writes)); });
        QVERIFY(failure);
        QCOMPARE(failure->code(), Code::NotFound);

        QVERIFY(!fieldsOf(store, kHeader));
        QCOMPARE(fieldsOf(store, kTask)->value("status"), std::optional<Value>(Value("todo")));
        QVERIFY(fieldsOf(store, kOldMember));
        QVERIFY(!fieldsOf(store, paths::member("u2", "p1", "missing")));
    }

    // Malformed commits are refused before anything is written or sent.
    void refusedCommitsWriteNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("badPath"); // empty: too many writes instead
        for (const char *kind : {"local", "cloud", "fake"}) {
            QTest::addRow("%s, collection path", kind) << QString::fromLatin1(kind) << paths::tasks("u2", "p1");
            QTest::addRow("%s, dot-dot segment", kind) << QString::fromLatin1(kind) << "users/u2/projects/..";
            QTest::addRow("%s, 501 writes", kind) << QString::fromLatin1(kind) << QString();
        }
    }
    void refusedCommitsWriteNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, badPath);
        StoreUnderTest under(kind);
        DocumentStore &store = under.store();
        seed(store);

        QList<Write> writes{Write::set(kHeader, {{"projectId", "p1"}})};
        if (badPath.isEmpty()) {
            for (int i = 1; i <= DocumentStore::MaxCommitWrites; ++i)
                writes.append(Write::remove(paths::join(paths::tasks("u2", "p1"), QString::number(i))));
        } else {
            writes.append(Write::remove(badPath));
        }
        QCOMPARE(writes.size() > DocumentStore::MaxCommitWrites, badPath.isEmpty());
        const auto failure = storeFailure([&] { await(store.commit(writes)); });
        QVERIFY(failure);
        QCOMPARE(failure->code(), Code::InvalidArgument);
        QVERIFY(!fieldsOf(store, kHeader));
        QVERIFY(fieldsOf(store, kTask));
        if (under.commitsSent() >= 0)
            QCOMPARE(under.commitsSent(), 0);
    }

    // The most writes a commit takes still go through, all of them.
    void aFullCommitGoesThrough_data() { addStores(); }
    void aFullCommitGoesThrough()
    {
        QFETCH(QString, kind);
        StoreUnderTest under(kind);
        DocumentStore &store = under.store();
        QList<Write> writes;
        for (int i = 0; i < DocumentStore::MaxCommitWrites; ++i)
            writes.append(Write::set(paths::join(paths::tasks("u2", "p1"), QStringLiteral("t%1").arg(i)),
                                     {{"taskTitle", QStringLiteral("Task %1").arg(i)}}));
        await(store.commit(writes));
        QCOMPARE(await(store.list(paths::tasks("u2", "p1"))).size(), DocumentStore::MaxCommitWrites);
    }

    void anEmptyCommitSendsNothing()
    {
        StoreUnderTest under(QStringLiteral("cloud"));
        await(under.store().commit({}));
        QCOMPARE(under.commitsSent(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStoreCommit)
#include "test_store_commit.moc"
