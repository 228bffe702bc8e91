#include "backend/cloud/cloud_config.h"

#include <QTest>

using orbel::CloudConfig;
using orbel::ConfigError;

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
        QTest::newRow("missing key") << QByteArray(
            R"({"apiKey":"k","appId":"a","messagingSenderId":"m","projectId":"p","authDomain":"d","storageBucket":"b","oauthClientId":"c"})")
                                     << "missing key \"oauthClientSecret\"";
        QTest::newRow("wrong type") << QByteArray(
            R"({"apiKey":1,"appId":"a","messagingSenderId":"m","projectId":"p","authDomain":"d","storageBucket":"b","oauthClientId":"c","oauthClientSecret":"s"})")
                                    << "key \"apiKey\" must be a string";
        QTest::newRow("empty apiKey") << QByteArray(
            R"({"apiKey":"","appId":"a","messagingSenderId":"m","projectId":"p","authDomain":"d","storageBucket":"b","oauthClientId":"c","oauthClientSecret":"s"})")
                                      << "key \"apiKey\" is empty";
        QTest::newRow("empty projectId") << QByteArray(
            R"({"apiKey":"k","appId":"a","messagingSenderId":"m","projectId":"","authDomain":"d","storageBucket":"b","oauthClientId":"c","oauthClientSecret":"s"})")
                                         << "key \"projectId\" is empty";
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
