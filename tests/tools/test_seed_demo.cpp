// The demo workspace: what the seeding program writes must read like a workspace the program made.
#include "app/backends.h"
#include "app/startup_options.h"
#include "backend/auth/auth_service.h"
#include "backend/store/document_store.h"
#include "controllers/app_context.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/temp_workspace.h"

#include <QProcess>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace orbel;
using orbel::test::await;

class TestSeedDemo : public QObject {
    Q_OBJECT

    static QString text(const Document &d, const char *key)
    {
        const auto v = d.value(QString::fromLatin1(key));
        return v && v->isString() ? v->toString() : QString();
    }

    // What identifies stored items across copies: tasks by title and description, assets by path.
    static QStringList contents(const QList<Document> &documents, const char *first, const char *second)
    {
        QStringList keys;
        for (const Document &d : documents)
            keys << text(d, first) + QLatin1Char('|') + text(d, second);
        keys.sort();
        return keys;
    }

private Q_SLOTS:
    void seededWorkspaceHoldsConsistentCopies()
    {
        test::TempWorkspace workspace;
        QProcess seeder;
        seeder.start(QStringLiteral(ORBEL_SEED_DEMO),
                     {QStringLiteral("--workspace"), workspace.path(), QStringLiteral("--password"),
                      QStringLiteral("demo-password-1")});
        QVERIFY(seeder.waitForFinished(60000));
        QCOMPARE(seeder.exitCode(), 0);
        QVERIFY(seeder.readAllStandardOutput().contains("ada@orbel.example"));

        StartupOptions options;
        options.workspaceDir = workspace.path();
        AppContext context;
        createBackends(options, context);
        context.auth->start();

        const AuthUser ada = await(
            context.auth->signInWithEmail(QStringLiteral("ada@orbel.example"), QStringLiteral("demo-password-1")));
        const QList<Document> users = await(context.store->list(paths::users()));
        QCOMPARE(users.size(), 4);

        const QList<Document> projects = await(context.store->list(paths::projects(ada.uid)));
        QVERIFY(projects.size() >= 2);
        QSet<QString> statuses;
        for (const Document &project : projects) {
            const QString projectId = paths::lastSegment(project.path());
            QCOMPARE(text(project, "projectId"), projectId);
            const QList<Document> members = await(context.store->list(paths::members(ada.uid, projectId)));
            QVERIFY(members.size() >= 2);

            const auto tasks =
                contents(await(context.store->list(paths::tasks(ada.uid, projectId))), "taskTitle", "taskDescription");
            const auto assets =
                contents(await(context.store->list(paths::assets(ada.uid, projectId))), "path", "pathName");
            const auto comments = await(context.store->list(paths::comments(ada.uid, projectId)));
            QVERIFY(!tasks.isEmpty());
            for (const Document &task : await(context.store->list(paths::tasks(ada.uid, projectId))))
                statuses.insert(text(task, "status"));

            // Every member holds the same project.
            for (const Document &member : members) {
                const QString uid = text(member, "uid");
                QCOMPARE(paths::lastSegment(member.path()), uid);
                const Document copy = await(context.store->get(paths::project(uid, projectId)));
                QCOMPARE(text(copy, "title"), text(project, "title"));
                QCOMPARE(await(context.store->list(paths::members(uid, projectId))).size(), members.size());
                QCOMPARE(
                    contents(await(context.store->list(paths::tasks(uid, projectId))), "taskTitle", "taskDescription"),
                    tasks);
                QCOMPARE(contents(await(context.store->list(paths::assets(uid, projectId))), "path", "pathName"),
                         assets);
                QCOMPARE(await(context.store->list(paths::comments(uid, projectId))).size(), comments.size());
            }

            // The shared file of the notes is there to download.
            bool sawFile = false;
            for (const Document &comment : comments) {
                if (text(comment, "type") != QLatin1String("file"))
                    continue;
                sawFile = true;
                const QUrl url(text(comment, "comment"));
                QVERIFY2(url.isLocalFile() && QFile::exists(url.toLocalFile()), qPrintable(url.toString()));
                QVERIFY(!text(comment, "filename").isEmpty());
            }
            QVERIFY(sawFile);
        }
        QCOMPARE(statuses,
                 (QSet<QString>{QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")}));
    }

    void seedingTwiceIsRefused()
    {
        test::TempWorkspace workspace;
        for (int round = 0; round < 2; ++round) {
            QProcess seeder;
            seeder.start(QStringLiteral(ORBEL_SEED_DEMO), {QStringLiteral("--workspace"), workspace.path()});
            QVERIFY(seeder.waitForFinished(60000));
            QCOMPARE(seeder.exitCode() == 0, round == 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSeedDemo)
#include "test_seed_demo.moc"
