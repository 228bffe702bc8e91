// The large-workspace seeding program: the workspace it writes opens in the program with the
// counts asked for and every member's whole copy, and anything but a new folder and whole numbers
// is refused before a workspace is made.
#include "app/backends.h"
#include "app/startup_options.h"
#include "backend/auth/auth_service.h"
#include "backend/store/document_store.h"
#include "backend/store/workspace_database.h"
#include "controllers/app_context.h"
#include "model/paths.h"
#include "model/task_date.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

using namespace orbel;
using orbel::test::await;

namespace {

const QString kPassword = QStringLiteral("large-password-1");

struct Run {
    int exitCode = -1;
    QString out, err;
};

Run seedLarge(const QStringList &arguments)
{
    QProcess seeder;
    seeder.start(QStringLiteral(ORBEL_SEED_LARGE), arguments);
    Run run;
    if (!seeder.waitForFinished(120000))
        return run;
    run.exitCode = seeder.exitStatus() == QProcess::NormalExit ? seeder.exitCode() : -1;
    run.out = QString::fromUtf8(seeder.readAllStandardOutput());
    run.err = QString::fromUtf8(seeder.readAllStandardError());
    return run;
}

QStringList counts(const QString &workspace, const QString &projects, const QString &tasks, const QString &members)
{
    return {QStringLiteral("--workspace"), workspace, QStringLiteral("--projects"), projects,
            QStringLiteral("--tasks"),     tasks,     QStringLiteral("--members"),  members};
}

QString text(const Document &d, const char *key)
{
    return d.string(QString::fromLatin1(key));
}

// A copy's tasks by everything they hold, in one order.
QStringList taskContents(const QList<Document> &tasks)
{
    QStringList out;
    for (const Document &t : tasks) {
        QStringList values;
        for (const auto &[key, value] : t.fields)
            values << key + QLatin1Char('=') + value.toString();
        out << values.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

} // namespace

class TestSeedLarge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seededWorkspaceHoldsEveryMembersWholeCopy()
    {
        // More tasks than one commit takes, so that a copy is written in several.
        constexpr int projects = 3, tasks = 520, members = 3;
        test::TempWorkspace workspace;
        const Run run = seedLarge(
            counts(workspace.path(), QString::number(projects), QString::number(tasks), QString::number(members))
            << QStringLiteral("--password") << kPassword);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(kPassword));
        QVERIFY(run.out.split(QLatin1Char('\n')).contains(QStringLiteral("account=ada@orbel.example")));

        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        context.auth->start();

        // Every member is an account of that password, with its user document.
        const QList<Document> users = await(context.store->list(paths::users()));
        QCOMPARE(users.size(), members);
        QSet<QString> uids;
        for (const Document &user : users) {
            const AuthUser signedIn = await(context.auth->signInWithEmail(text(user, "email"), kPassword));
            QCOMPARE(signedIn.uid, text(user, "uid"));
            QCOMPARE(paths::lastSegment(user.path()), signedIn.uid);
            await(context.auth->signOut());
            uids.insert(signedIn.uid);
        }

        const AuthUser ada = await(context.auth->signInWithEmail(QStringLiteral("ada@orbel.example"), kPassword));
        const QList<Document> headers = await(context.store->list(paths::projects(ada.uid)));
        QCOMPARE(headers.size(), projects);
        QSet<QString> statuses;
        for (const Document &header : headers) {
            const QString projectId = paths::lastSegment(header.path());
            QCOMPARE(text(header, "projectId"), projectId);
            const QStringList adasTasks = taskContents(await(context.store->list(paths::tasks(ada.uid, projectId))));
            QCOMPARE(adasTasks.size(), tasks);
            for (const QString &uid : std::as_const(uids)) {
                const Document copy = await(context.store->get(paths::project(uid, projectId)));
                QCOMPARE(copy.fields, header.fields);
                QSet<QString> listed;
                for (const Document &m : await(context.store->list(paths::members(uid, projectId))))
                    listed.insert(text(m, "uid"));
                QCOMPARE(listed, uids);
                const QList<Document> copyTasks = await(context.store->list(paths::tasks(uid, projectId)));
                QCOMPARE(taskContents(copyTasks), adasTasks);
                for (const Document &t : copyTasks) {
                    statuses.insert(text(t, "status"));
                    const auto start = parseStoredTaskDate(text(t, "startDate"));
                    const auto end = parseStoredTaskDate(text(t, "endDate"));
                    QVERIFY2(start && end && *start < *end, qPrintable(text(t, "taskTitle")));
                }
            }
        }
        QCOMPARE(statuses,
                 (QSet<QString>{QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")}));
    }

    void refusesAnythingButNewFolderAndWholeNumbers_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after --workspace DIR
        QTest::addColumn<QString>("told");          // what the message names
        const QStringList good = {QStringLiteral("--projects"), QStringLiteral("2"),         QStringLiteral("--tasks"),
                                  QStringLiteral("3"),          QStringLiteral("--members"), QStringLiteral("2")};
        const auto with = [&](int at, const QString &value) {
            QStringList out = good;
            out[at] = value;
            return out;
        };
        QTest::newRow("no projects") << with(1, "0") << "--projects";
        QTest::newRow("negative tasks") << with(3, "-1") << "--tasks";
        QTest::newRow("no members") << with(5, "0") << "--members";
        QTest::newRow("a word") << with(1, "many") << "--projects";
        QTest::newRow("a fraction") << with(3, "2.5") << "--tasks";
        QTest::newRow("too large for a count") << with(5, "99999999999") << "--members";
        QTest::newRow("empty") << with(3, "") << "--tasks";
        QTest::newRow("missing") << good.first(4) << "--members";
        QTest::newRow("unknown option") << (good + QStringList{"--colour", "red"}) << "colour";
        QTest::newRow("stray argument") << (good + QStringList{"extra"}) << "usage";
        QTest::newRow("short password") << (good + QStringList{"--password", "abc12"}) << "--password";
    }

    void refusesAnythingButNewFolderAndWholeNumbers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        test::TempWorkspace workspace;
        const QString folder = workspace.file(QStringLiteral("new"));
        const Run run = seedLarge(QStringList{QStringLiteral("--workspace"), folder} + arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(told), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(folder)); // nothing made
    }

    void refusesFolderHoldingWorkspace()
    {
        test::TempWorkspace workspace;
        {
            StartupOptions options;
            options.workspaceDir = workspace.path();
            AppContext context;
            createBackends(options, context);
            await(context.store->set(paths::user(QStringLiteral("someone")), {{"name", "Someone"}}));
        }
        const QFileInfo before(workspace.file(WorkspaceDatabase::fileName()));
        const Run run = seedLarge(counts(workspace.path(), "1", "1", "1"));
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("already holds a workspace")), qPrintable(run.err));

        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        const QList<Document> users = await(context.store->list(paths::users()));
        QCOMPARE(users.size(), 1); // untouched
        QCOMPARE(QFileInfo(workspace.file(WorkspaceDatabase::fileName())).lastModified(), before.lastModified());
    }
};

QTEST_GUILESS_MAIN(TestSeedLarge)
#include "test_seed_large.moc"
