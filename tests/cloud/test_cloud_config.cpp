#include "backend/cloud/cloud_config.h"
#include "support/cloud_config_json.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using orbel::CloudConfig;
using orbel::ConfigError;
using orbel::test::cloudConfigJson;

class TestCloudConfig : public QObject {
    Q_OBJECT
private slots:
    void readsEveryKey()
    {
        const auto c = CloudConfig::parse(R"({"apiKey":"k","appId":"a","messagingSenderId":"m",
            "projectId":"demo-orbel","authDomain":"d","storageBucket":"b","oauthClientId":"ci",
            "oauthClientSecret":"cs"})");
        QCOMPARE(c.apiKey, "k");
        QCOMPARE(c.projectId, "demo-orbel");
        QCOMPARE(c.storageBucket, "b");
        QCOMPARE(c.oauthClientSecret, "cs");
    }
    void refusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        QTest::newRow("bad json") << QByteArray("{\"apiKey\":") << "not valid JSON";
        QTest::newRow("array") << QByteArray("[]") << "not a JSON object";
        QTest::newRow("missing key") << cloudConfigJson({}, {"oauthClientSecret"})
                                     << "missing key \"oauthClientSecret\"";
        QTest::newRow("wrong type") << cloudConfigJson({{"apiKey", 1}}) << "key \"apiKey\" must be a string";
        QTest::newRow("empty apiKey") << cloudConfigJson({{"apiKey", ""}}) << "key \"apiKey\" is empty";
        QTest::newRow("empty projectId") << cloudConfigJson({{"projectId", ""}}) << "key \"projectId\" is empty";
    }
    void refusesBadInput()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        try {
            CloudConfig::parse(json);
            QFAIL("accepted a bad configuration");
        } catch (const ConfigError &e) {
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
        }
    }
    void loadReadsOnlyASmallRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("endless device") << "/dev/zero"
                                        << "not a regular file";
        QTest::newRow("named pipe nobody writes to") << "fifo"
                                                     << "not a regular file";
        QTest::newRow("folder") << "folder"
                                << "not a regular file";
        QTest::newRow("file over the limit") << "large"
                                             << "larger than 64 KiB";
    }
    void loadReadsOnlyASmallRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QString path = kind;
        if (kind == QLatin1String("fifo")) {
            path = dir.filePath(QStringLiteral("cloud.json"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            path = dir.path();
        } else if (kind == QLatin1String("large")) {
            // Valid JSON, padded past the limit: refused by its size alone.
            path = dir.filePath(QStringLiteral("cloud.json"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cloudConfigJson());
            f.write(QByteArray(CloudConfig::kMaxFileBytes, ' '));
        }
        try {
            CloudConfig::load(path);
            QFAIL("read something that is no configuration file");
        } catch (const ConfigError &e) {
            QVERIFY2(e.message().startsWith(path + QStringLiteral(": ")) && e.message().contains(problem),
                     qPrintable(e.message()));
        }
    }
    void loadNamesTheFile()
    {
        try {
            CloudConfig::load(QStringLiteral("/nonexistent/cloud.json"));
            QFAIL("read a missing file");
        } catch (const ConfigError &e) {
            QVERIFY(e.message().startsWith("/nonexistent/cloud.json: "));
        }
    }
};

QTEST_GUILESS_MAIN(TestCloudConfig)
#include "test_cloud_config.moc"
