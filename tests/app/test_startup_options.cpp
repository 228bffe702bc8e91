#include "app/startup_options.h"

#include <QTest>

#include <stdexcept>

using orbel::StartupOptions;

// The command line: values where values belong, nothing unknown or stray taken silently.
class TestStartupOptions : public QObject {
    Q_OBJECT

    static QStringList line(const QStringList &arguments) { return QStringList{QStringLiteral("orbel")} + arguments; }

private slots:
    void readsTheOptions()
    {
        const auto options = StartupOptions::parse(
            line({"--workspace", "/tmp/ws", "--cloud-config", "/tmp/c.json", "--exit-on-failure"}));
        QCOMPARE(options.workspaceDir, QStringLiteral("/tmp/ws"));
        QCOMPARE(options.cloudConfigPath, QStringLiteral("/tmp/c.json"));
        QVERIFY(options.exitOnFailure);
        QVERIFY(!options.helpRequested);
    }

    void helpIsAskedFor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("after another option") << QStringList{"--exit-on-failure", "--help"};
    }
    void helpIsAskedFor()
    {
        QFETCH(QStringList, arguments);
        QVERIFY(StartupOptions::parse(line(arguments)).helpRequested);
        const QString usage = StartupOptions::usage();
        for (const char *option : {"--workspace DIR", "--cloud-config FILE", "--exit-on-failure", "--help"})
            QVERIFY2(usage.contains(QLatin1String(option)), option);
    }

    void refusesBadLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty workspace") << QStringList{"--workspace", ""} << "--workspace needs a value";
        QTest::newRow("empty cloud configuration")
            << QStringList{"--cloud-config", ""} << "--cloud-config needs a value";
        QTest::newRow("option instead of the workspace")
            << QStringList{"--workspace", "--exit-on-failure"}
            << "--workspace needs a value, not the option --exit-on-failure";
        QTest::newRow("option instead of the file") << QStringList{"--cloud-config", "--workspace", "/tmp/ws"}
                                                    << "--cloud-config needs a value, not the option --workspace";
        QTest::newRow("value missing at the end") << QStringList{"--workspace"} << "--workspace needs a value";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown option --frobnicate";
        QTest::newRow("stray argument") << QStringList{"--workspace", "/tmp/ws", "extra"}
                                        << "unexpected argument extra";
        QTest::newRow("stray argument first") << QStringList{"/tmp/ws"} << "unexpected argument /tmp/ws";
    }
    void refusesBadLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        try {
            StartupOptions::parse(line(arguments));
            QFAIL("accepted a bad command line");
        } catch (const std::invalid_argument &e) {
            QVERIFY2(QString::fromStdString(e.what()).contains(problem), e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestStartupOptions)
#include "test_startup_options.moc"
