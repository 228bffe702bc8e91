#include "support/cloud_config_json.h"
#include "support/temp_workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

// Runs the real program on broken inputs: it must name the file and the problem, exit non-zero,
// and leave the workspace's bytes as they were.
class TestStartupFailure : public QObject {
    Q_OBJECT

    struct Outcome {
        int exitCode = 0;
        QString stderrText;
        QString stdoutText;
    };

    static Outcome run(const QStringList &arguments, const QString &workingDir = {})
    {
        QProcess process;
        if (!workingDir.isEmpty())
            process.setWorkingDirectory(workingDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ORBEL_EXECUTABLE), QStringList{QStringLiteral("--exit-on-failure")} + arguments);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {-1, QStringLiteral("did not exit")};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
                QString::fromUtf8(process.readAllStandardOutput())};
    }

    static QByteArray digest(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

private slots:
    void corruptWorkspaceFileIsNamedAndKept()
    {
        orbel::test::TempWorkspace ws;
        const QString db = ws.file(QStringLiteral("orbel.sqlite"));
        {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("this is not a database, but somebody's data ").repeated(200));
        }
        const QByteArray before = digest(db);
        const auto outcome = run({QStringLiteral("--workspace"), ws.path()});
        QVERIFY2(outcome.exitCode != 0, qPrintable(outcome.stderrText));
        QVERIFY2(outcome.stderrText.contains(db), qPrintable(outcome.stderrText));
        QCOMPARE(digest(db), before);
    }

    void workspaceThatIsAFile()
    {
        orbel::test::TempWorkspace ws;
        const QString notAFolder = ws.file(QStringLiteral("plain-file"));
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        const auto outcome = run({QStringLiteral("--workspace"), notAFolder});
        QVERIFY(outcome.exitCode != 0);
        QVERIFY2(outcome.stderrText.contains(notAFolder) && outcome.stderrText.contains("not a folder"),
                 qPrintable(outcome.stderrText));
    }

    void helpPrintsTheUsage()
    {
        const auto outcome = run({QStringLiteral("--help")});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.stdoutText.startsWith(QStringLiteral("Usage: orbel")), qPrintable(outcome.stdoutText));
        QVERIFY(outcome.stdoutText.contains(QStringLiteral("--workspace DIR")));
    }

    void badCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty workspace") << QStringList{"--workspace", ""} << "--workspace needs a value";
        QTest::newRow("option where the workspace belongs")
            << QStringList{"--workspace", "--exit-on-failure"} << "not the option --exit-on-failure";
        QTest::newRow("stray argument") << QStringList{"stray"} << "unexpected argument stray";
    }
    void badCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        // Run where a folder named after a flag would appear, with the default workspace elsewhere.
        orbel::test::TempWorkspace ws;
        const QString cwd = ws.file(QStringLiteral("cwd"));
        QVERIFY(QDir().mkpath(cwd));
        qputenv("ORBEL_WORKSPACE", ws.file(QStringLiteral("default")).toUtf8());
        const auto outcome = run(arguments, cwd);
        qunsetenv("ORBEL_WORKSPACE");
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.stderrText.contains(problem), qPrintable(outcome.stderrText));
        QVERIFY(QDir(cwd).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(!QFileInfo::exists(ws.file(QStringLiteral("default"))));
    }

    void cloudConfigurationThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("endless device") << "/dev/zero";
        QTest::newRow("named pipe") << "fifo";
    }
    void cloudConfigurationThatIsNoFile()
    {
        QFETCH(QString, kind);
        orbel::test::TempWorkspace ws;
        QString config = kind;
        if (kind == QLatin1String("fifo")) {
            config = ws.file(QStringLiteral("cloud.json"));
            QCOMPARE(::mkfifo(QFile::encodeName(config).constData(), 0600), 0);
        }
        const auto outcome = run({QStringLiteral("--workspace"), ws.file(QStringLiteral("workspace")),
                                  QStringLiteral("--cloud-config"), config});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.stderrText.contains(config + QStringLiteral(": not a regular file")),
                 qPrintable(outcome.stderrText));
    }

    void badCloudConfiguration_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("bad json") << QByteArray("{ \"apiKey\": ") << "not valid JSON";
        QTest::newRow("missing key") << QByteArray(R"({"apiKey":"k"})") << "missing key";
        QTest::newRow("empty apiKey") << orbel::test::cloudConfigJson({{"apiKey", ""}}) << "key \"apiKey\" is empty";
        QTest::newRow("empty projectId") << orbel::test::cloudConfigJson({{"projectId", ""}})
                                         << "key \"projectId\" is empty";
    }
    void badCloudConfiguration()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        orbel::test::TempWorkspace ws;
        const QString workspace = ws.file(QStringLiteral("workspace"));
        const QString config = ws.file(QStringLiteral("cloud.json"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const auto outcome = run({QStringLiteral("--workspace"), workspace, QStringLiteral("--cloud-config"), config});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.stderrText.contains(config) && outcome.stderrText.contains(problem),
                 qPrintable(outcome.stderrText));
        // Nothing was created in the workspace for a configuration that was refused.
        QVERIFY(!QFile::exists(workspace + QStringLiteral("/orbel.sqlite")));
    }
};

QTEST_GUILESS_MAIN(TestStartupFailure)
#include "test_startup_failure.moc"
