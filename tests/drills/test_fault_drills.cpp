// Fault drills on the local workspace: the program killed in the middle of a fan-out, and two
// programs writing the same project at once. Each program is a real process on a real workspace.
#include "backend/projects/project_copies.h"
#include "backend/store/local_store.h"
#include "model/paths.h"
#include "model/project_member.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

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

void seedProject(LocalStore &store, const QStringList &uids)
{
    ProjectCopy copy;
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
