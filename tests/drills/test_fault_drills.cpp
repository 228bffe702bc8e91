// Fault drills on the local workspace: the program killed in the middle of a fan-out or of a
// membership change, and two programs writing the same project at once. Each program is a real
// process on a real workspace.
#include "backend/projects/project_copies.h"
#include "backend/store/local_store.h"
#include "model/paths.h"
#include "model/project_member.h"
#include "model/task.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <csignal>

using namespace orbel;
using orbel::test::await;

namespace {

const QString kProject = QStringLiteral("drill000000000000001");

QStringList memberUids(int count)
{
    QStringList uids;
    for (int i = 0; i < count; ++i)
        uids << QStringLiteral("member%1").arg(i, 2, 10, QLatin1Char('0'));
    return uids;
}

// A copy of the project for each of `uids`, listing them all, holding the entries of `copy`.
void seedProject(LocalStore &store, const QStringList &uids, ProjectCopy copy = {})
{
    copy.header = Fields{{"projectId", kProject},
                         {"title", "Drill"},
                         {"subtitle", ""},
                         {"lead", "assign lead"},
                         {"copilot", "assign co-pilot"}};
    for (const QString &uid : uids) {
        await(store.set(
            paths::user(uid),
            {{"name", uid}, {"profilePhoto", ""}, {"email", uid + "@example.com"}, {"uid", uid}, {"noOfProjects", 0}}));
        copy.members.append({uid, uid});
    }
    for (const QString &uid : uids)
        await(ProjectCopies(store).writeCopy(uid, kProject, copy));
}

QProcess *startDriver(QObject *parent, const QString &workspace, const QString &uid, const QString &tag, int count)
{
    auto *driver = new QProcess(parent);
    driver->setProcessChannelMode(QProcess::SeparateChannels);
    driver->start(QStringLiteral(ORBEL_FANOUT_DRIVER), {workspace, uid, kProject, tag, QString::number(count)});
    return driver;
}

// The titles of the tasks in one member's copy, each once per stored document.
QStringList titlesIn(LocalStore &store, const QString &uid)
{
    QStringList titles;
    for (const Document &d : await(store.list(paths::tasks(uid, kProject))))
        titles << d.string(QStringLiteral("taskTitle"));
    titles.sort();
    return titles;
}

QProcess *startMembersDriver(QObject *parent, const QString &workspace, const QStringList &members)
{
    auto *driver = new QProcess(parent);
    driver->setProcessChannelMode(QProcess::SeparateChannels);
    driver->start(QStringLiteral(ORBEL_MEMBERS_DRIVER),
                  QStringList{workspace, members.first(), kProject, members.first(), members.at(1)} + members);
    return driver;
}

// Waits until the driver says its change has started; false if it never does.
bool changeStarted(QProcess *driver)
{
    QByteArray output;
    while (!output.contains("changing\n")) {
        if (!driver->waitForReadyRead(20000))
            return false;
        output += driver->readAllStandardOutput();
    }
    return true;
}

// The entries every copy of the members drill holds: distinct texts, so that a missing or a
// doubled entry shows in the sorted lists below.
ProjectCopy drillEntries()
{
    ProjectCopy copy;
    for (int i = 0; i < 120; ++i) {
        Task task;
        task.taskTitle = QStringLiteral("task %1").arg(i);
        task.phase = QStringLiteral("3D Design");
        task.startDate = QStringLiteral("2027/1/4");
        task.endDate = QStringLiteral("2027/1/9");
        task.status = QString::fromLatin1(i % 3 ? "todo" : "completed");
        task.priorityLevel = 1 + i % 3;
        copy.tasks.append(task.toJson());
    }
    for (int i = 0; i < 30; ++i)
        copy.comments.append(Fields{{"type", "text"},
                                    {"comment", QStringLiteral("note %1").arg(i)},
                                    {"username", "member00"},
                                    {"created", Value::timestampMicros(1700000000000000LL + i)}});
    for (int i = 0; i < 10; ++i)
        copy.assets.append(Fields{{"type", Value::null()},
                                  {"path", QStringLiteral("https://example.com/%1").arg(i)},
                                  {"pathName", QStringLiteral("link %1").arg(i)},
                                  {"created", QString::number(1700000000 + i)}});
    return copy;
}

QStringList sortedValues(const QList<Fields> &entries, const QString &key)
{
    QStringList out;
    for (const Fields &f : entries)
        out << f.string(key);
    out.sort();
    return out;
}

QStringList sortedValues(const QList<Document> &documents, const QString &key)
{
    QList<Fields> entries;
    for (const Document &d : documents)
        entries << d.fields;
    return sortedValues(entries, key);
}

// Whether `uid` holds a whole copy after the drill's change: the header with the new lead and
// co-pilot, every member listed once, and every entry once; what it lacks otherwise.
QString lackingIn(LocalStore &store, const QString &uid, const QStringList &members, const ProjectCopy &entries)
{
    Document header;
    try {
        header = await(store.get(paths::project(uid, kProject)));
    } catch (const StoreError &) {
        return QStringLiteral("no header");
    }
    if (header.fields.keys() != QStringList{"projectId", "title", "subtitle", "lead", "copilot"}
        || header.string("lead") != members.first() || header.string("copilot") != members.at(1))
        return QStringLiteral("header");
    QStringList expectedMembers = members;
    expectedMembers.sort();
    if (sortedValues(await(store.list(paths::members(uid, kProject))), "uid") != expectedMembers)
        return QStringLiteral("members");
    if (sortedValues(await(store.list(paths::tasks(uid, kProject))), "taskTitle")
        != sortedValues(entries.tasks, "taskTitle"))
        return QStringLiteral("tasks");
    if (sortedValues(await(store.list(paths::comments(uid, kProject))), "comment")
        != sortedValues(entries.comments, "comment"))
        return QStringLiteral("comments");
    if (sortedValues(await(store.list(paths::assets(uid, kProject))), "path") != sortedValues(entries.assets, "path"))
        return QStringLiteral("assets");
    return {};
}

} // namespace

class TestFaultDrills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Killed with SIGKILL while a task is on its way to the copies: every task reported done is in
    // every copy, the one in flight is in the copies it reached and no other, nothing is doubled,
    // and the workspace opens and takes writes again.
    void killedDuringAFanOut()
    {
        test::TempWorkspace workspace;
        const QStringList uids = memberUids(8);
        {
            auto store = LocalStore::open(workspace.path());
            seedProject(*store, uids);
        }

        QProcess *driver = startDriver(this, workspace.path(), uids.first(), QStringLiteral("t"), 100000);
        QVERIFY(driver->waitForStarted());
        int done = -1;
        QByteArray output;
        // Let a few tasks through, then kill it at whatever write it is in.
        while (done < 15) {
            QVERIFY2(driver->waitForReadyRead(20000), driver->readAllStandardError().constData());
            output += driver->readAllStandardOutput();
            const auto matches =
                QRegularExpression(QStringLiteral("done (\\d+)\\n")).globalMatch(QString::fromLatin1(output));
            for (auto it = matches; it.hasNext();)
                done = it.next().captured(1).toInt();
            QVERIFY2(!output.contains("error"), output.constData());
        }
        QTest::qWait(QRandomGenerator::global()->bounded(3, 20));
        ::kill(driver->processId(), SIGKILL);
        QVERIFY(driver->waitForFinished(10000));
        output += driver->readAllStandardOutput();
        for (auto it = QRegularExpression(QStringLiteral("done (\\d+)\\n")).globalMatch(QString::fromLatin1(output));
             it.hasNext();)
            done = it.next().captured(1).toInt();

        // Opening checks the database (quick_check) and throws on damage.
        auto store = LocalStore::open(workspace.path());
        QStringList expected;
        for (int i = 0; i <= done; ++i)
            expected << QStringLiteral("t-%1").arg(i);
        expected.sort();

        const QString inFlight = QStringLiteral("t-%1").arg(done + 1);
        bool reachedAll = true;
        int copiesReached = 0;
        for (const QString &uid : uids) {
            QStringList titles = titlesIn(*store, uid);
            QCOMPARE(titles.removeDuplicates(), qsizetype(0));
            const bool hasInFlight = titles.removeOne(inFlight);
            // Copies are written one member after the other: once a copy lacks it, the rest do too.
            QVERIFY2(!hasInFlight || reachedAll, qPrintable(uid));
            reachedAll = reachedAll && hasInFlight;
            copiesReached += hasInFlight ? 1 : 0;
            QCOMPARE(titles, expected);
        }
        qInfo("killed after %d tasks; the next one had reached %d of %d copies", done + 1, copiesReached,
              int(uids.size()));

        // The workspace takes writes again after the restart.
        QProcess *again = startDriver(this, workspace.path(), uids.first(), QStringLiteral("after"), 1);
        QVERIFY(again->waitForFinished(30000));
        QCOMPARE(again->exitCode(), 0);
        for (const QString &uid : uids)
            QVERIFY(titlesIn(*store, uid).contains(QStringLiteral("after-0")));
    }

    // A membership change adding seven members killed at a random point, twice over (the second
    // change meets what the first left), then one more change: it succeeds, and every listed member
    // holds a whole copy with nothing doubled. A dozen runs, each on a fresh workspace.
    void killedDuringMembershipChanges()
    {
        const QStringList members = memberUids(10);
        const QStringList before = members.mid(0, 3);
        const ProjectCopy entries = drillEntries();

        // How long a whole change takes here, so that the kills land inside one.
        qint64 changeMs = 0;
        {
            test::TempWorkspace workspace;
            {
                auto store = LocalStore::open(workspace.path());
                seedProject(*store, before, entries);
            }
            QProcess *driver = startMembersDriver(this, workspace.path(), members);
            QVERIFY(changeStarted(driver));
            QElapsedTimer timer;
            timer.start();
            QByteArray output;
            while (!output.contains("done ") && !output.contains("error ") && driver->waitForReadyRead(60000))
                output += driver->readAllStandardOutput();
            changeMs = std::max<qint64>(timer.elapsed(), 5);
            QVERIFY2(output.contains("done Members updated successfully"), output.constData());
            QVERIFY(driver->waitForFinished(10000));
        }

        qInfo("a whole change takes %lld ms", changeMs);
        int runsLeftBroken = 0;
        // A dozen runs, and more while none has been left broken (a busy machine may finish a change
        // before the kill lands), so the repair is always exercised.
        for (int run = 0; run < 12 || (runsLeftBroken == 0 && run < 40); ++run) {
            test::TempWorkspace workspace;
            {
                auto store = LocalStore::open(workspace.path());
                seedProject(*store, before, entries);
            }
            QStringList kills;
            for (int attempt = 0; attempt < 2; ++attempt) {
                QProcess *driver = startMembersDriver(this, workspace.path(), members);
                QVERIFY(changeStarted(driver));
                const int delay = QRandomGenerator::global()->bounded(int(changeMs));
                QTest::qWait(delay);
                // (a driver that has finished has no id: a kill of id 0 would hit this program's group)
                const bool running = driver->processId() > 0;
                if (running) {
                    ::kill(driver->processId(), SIGKILL);
                    QVERIFY(driver->waitForFinished(10000));
                }
                kills << QStringLiteral("%1 ms%2").arg(delay).arg(running ? "" : " (had finished)");
            }

            QStringList broken;
            {
                auto store = LocalStore::open(workspace.path());
                for (const QString &uid : members) {
                    const QString lacks = lackingIn(*store, uid, members, entries);
                    if (!lacks.isEmpty())
                        broken << uid + ": " + lacks;
                }
            }
            runsLeftBroken += broken.isEmpty() ? 0 : 1;

            QProcess *last = startMembersDriver(this, workspace.path(), members);
            QVERIFY(last->waitForFinished(60000));
            const QByteArray output = last->readAllStandardOutput();
            QVERIFY2(last->exitCode() == 0, output.constData());
            QVERIFY2(output.contains("done Members updated successfully"), output.constData());

            auto store = LocalStore::open(workspace.path());
            for (const QString &uid : members) {
                const QString lacks = lackingIn(*store, uid, members, entries);
                QVERIFY2(lacks.isEmpty(), qPrintable(QStringLiteral("run %1, %2: %3").arg(run).arg(uid, lacks)));
            }
            qInfo("run %d: killed at %s; left %s", run, qPrintable(kills.join(", ")),
                  broken.isEmpty() ? "every copy whole" : qPrintable(broken.join(", ")));
        }
        // Kills spread over a whole change leave half-made copies behind in some runs at least.
        QVERIFY(runsLeftBroken > 0);
    }

    // Two programs adding tasks to one project at the same time: both finish without an error
    // snack bar (no "database is locked" reaches the user) and no write is lost.
    void twoProgramsWriteAtOnce()
    {
        test::TempWorkspace workspace;
        const QStringList uids = memberUids(4);
        {
            auto store = LocalStore::open(workspace.path());
            seedProject(*store, uids);
        }
        const int count = 40;
        QProcess *first = startDriver(this, workspace.path(), uids[0], QStringLiteral("a"), count);
        QProcess *second = startDriver(this, workspace.path(), uids[1], QStringLiteral("b"), count);
        QVERIFY(first->waitForFinished(60000));
        QVERIFY(second->waitForFinished(60000));
        const QByteArray firstOut = first->readAllStandardOutput(), secondOut = second->readAllStandardOutput();
        QVERIFY2(first->exitCode() == 0, firstOut.constData());
        QVERIFY2(second->exitCode() == 0, secondOut.constData());

        auto store = LocalStore::open(workspace.path());
        QStringList expected;
        for (int i = 0; i < count; ++i)
            expected << QStringLiteral("a-%1").arg(i) << QStringLiteral("b-%1").arg(i);
        expected.sort();
        for (const QString &uid : uids)
            QCOMPARE(titlesIn(*store, uid), expected);
    }
};

QTEST_GUILESS_MAIN(TestFaultDrills)
#include "test_fault_drills.moc"
