// Which members a task, a note or a link goes to: those the open copy lists when the write
// starts, each user once, and no one under a member document without "uid".
#include "support/forwarding_store.h"
#include "support/project_fixture.h"

using namespace orbel;
using namespace orbel::test;

namespace {

enum class WriteKind { Task, Note, Link };

// Runs one write of the kind to every member in turn, and waits until it is done.
void write(ProjectController &c, WriteKind kind, int n)
{
    const QString text = QStringLiteral("entry %1").arg(n);
    switch (kind) {
    case WriteKind::Task:
        await(c.runAddNewTask(makeTask(text, "", "todo")));
        break;
    case WriteKind::Note:
        await(c.runAddNewComment(text, QDateTime::currentDateTimeUtc(), "Ada"));
        break;
    case WriteKind::Link:
        await(c.runAddNewAsset("https://example.com/" + QString::number(n), text));
        break;
    }
}

// What the writes of the kind left in one member's copy.
QList<Document> writtenTo(ProjectFixture &f, WriteKind kind, const QString &uid)
{
    switch (kind) {
    case WriteKind::Task:
        return f.tasksOf(uid);
    case WriteKind::Note:
        return f.commentsOf(uid);
    case WriteKind::Link:
        return f.assetsOf(uid);
    }
    return {};
}

// The local workspace as a store that cannot follow changes (the cloud's): a dashboard over it
// reads its lists once, as it opens.
class UnfollowedStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    std::unique_ptr<DocumentWatch> watch(QString) override { return nullptr; }
};

// Counts the warnings that name `text` while it lives.
class WarningCounter {
public:
    explicit WarningCounter(QString text)
    {
        s_text = std::move(text);
        s_count = 0;
        s_previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    ~WarningCounter() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message.contains(s_text))
            ++s_count;
        else
            s_previous(type, context, message);
    }
    static inline QString s_text;
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(WriteKind)

namespace {

// Every case below runs for each kind of write.
void writes_data()
{
    QTest::addColumn<WriteKind>("kind");
    QTest::newRow("task") << WriteKind::Task;
    QTest::newRow("note") << WriteKind::Note;
    QTest::newRow("link") << WriteKind::Link;
}

} // namespace

class TestFanOutMembers : public QObject {
    Q_OBJECT
private slots:
    // A member document without "uid" (listed first) is skipped and reported once; every member
    // with an id gets each write.
    void memberWithoutUidIsSkipped_data() { writes_data(); }
    void memberWithoutUidIsSkipped()
    {
        QFETCH(WriteKind, kind);
        ProjectFixture f;
        f.seedProject();
        for (const QString &uid : kMembers)
            await(f.local->set(paths::member(uid, kProject, "0nobody"), {{"username", "Nobody"}}));
        f.open();
        QCOMPARE(f.controller->members()->count(), kMembers.size() + 1);
        const WarningCounter warnings(paths::member("ada", kProject, "0nobody"));
        write(*f.controller, kind, 1);
        write(*f.controller, kind, 2);
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
        for (const QString &uid : kMembers)
            QCOMPARE(writtenTo(f, kind, uid).size(), 2);
        QCOMPARE(warnings.count(), 1);
    }

    // Two member documents for one user: that user's copy gets each write once.
    void userListedTwiceIsWrittenOnce_data() { writes_data(); }
    void userListedTwiceIsWrittenOnce()
    {
        QFETCH(WriteKind, kind);
        ProjectFixture f;
        f.seedProject();
        for (const QString &uid : kMembers)
            await(f.local->set(paths::member(uid, kProject, "bobAgain"), memberFields("bob", "Bob")));
        f.open();
        QCOMPARE(f.controller->members()->count(), kMembers.size() + 1);
        write(*f.controller, kind, 1);
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
        for (const QString &uid : kMembers)
            QCOMPARE(writtenTo(f, kind, uid).size(), 1);
    }

    // A dashboard opened before another window added Dee, on a store whose changes it does not
    // follow: its later writes reach Dee too.
    void memberAddedElsewhereIsWrittenTo_data() { writes_data(); }
    void memberAddedElsewhereIsWrittenTo()
    {
        QFETCH(WriteKind, kind);
        ProjectFixture f;
        UnfollowedStore unfollowed(*f.local);
        f.controller = std::make_unique<ProjectController>(unfollowed, f.navigator, f.snackBars);
        f.seedProject();
        f.open();
        QCOMPARE(f.controller->members()->count(), kMembers.size());

        ProjectController other(*f.local, f.navigator, f.snackBars);
        other.updateProjectAndUserId(kProject, "bob");
        QTRY_COMPARE(other.members()->count(), kMembers.size());
        QStringList after = kMembers;
        after.append("dee");
        QList<ProjectMember> members;
        for (const QString &uid : after)
            members.append({uid, displayName(uid)});
        await(other.runManageProjectMembers("Bob", "Ada", members, {}, "A new lens", "Lens"));
        QCOMPARE(f.snacks(SnackBars::Success), QStringList{"Members updated successfully"});
        QCOMPARE(f.controller->members()->count(), kMembers.size()); // this dashboard has not reread them

        write(*f.controller, kind, 1);
        QVERIFY(f.snacks(SnackBars::Error).isEmpty());
        for (const QString &uid : after)
            QCOMPARE(writtenTo(f, kind, uid).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFanOutMembers)
#include "test_fan_out_members.moc"
