#include "backend/desktop/url_opener.h"

#include <QTest>

class TestUrlOpener : public QObject {
    Q_OBJECT
private slots:
    void handsOnlyWebAddressesToTheSystem_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("systemAccepts");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("opened");

        QTest::newRow("https accepted") << "https://example.com/doc" << true << true << true;
        QTest::newRow("http accepted") << "http://example.com" << true << true << true;
        QTest::newRow("https the system cannot open") << "https://example.com" << false << true << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << true << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << true << false << false;
        QTest::newRow("mailto") << "mailto:a@example.com" << true << false << false;
        QTest::newRow("relative") << "docs/page" << true << false << false;
        QTest::newRow("empty") << "" << true << false << false;
    }
    void handsOnlyWebAddressesToTheSystem()
    {
        QFETCH(QString, address);
        QFETCH(bool, systemAccepts);
        QFETCH(bool, handedOver);
        QFETCH(bool, opened);

        QList<QUrl> calls;
        orbel::UrlOpener opener([&](const QUrl &url) {
            calls.append(url);
            return systemAccepts;
        });
        QCOMPARE(opener.canOpen(address), handedOver);
        QVERIFY(calls.isEmpty()); // asking does not open anything
        QCOMPARE(opener.open(address), opened);
        if (handedOver)
            QCOMPARE(calls, QList<QUrl>{QUrl(address)});
        else
            QVERIFY(calls.isEmpty());
    }

    void invokableFromQml()
    {
        QList<QUrl> calls;
        orbel::UrlOpener opener([&](const QUrl &url) {
            calls.append(url);
            return true;
        });
        bool canOpen = false;
        QVERIFY(QMetaObject::invokeMethod(&opener, "canOpen", Q_RETURN_ARG(bool, canOpen),
                                          Q_ARG(QString, QStringLiteral("https://example.com"))));
        QVERIFY(canOpen);
        bool opened = false;
        QVERIFY(QMetaObject::invokeMethod(&opener, "open", Q_RETURN_ARG(bool, opened),
                                          Q_ARG(QString, QStringLiteral("https://example.com"))));
        QVERIFY(opened);
        QCOMPARE(calls.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "test_url_opener.moc"
