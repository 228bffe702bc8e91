#include "backend/desktop/link_policy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

class TestLinkPolicy : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_files;

private slots:
    void initTestCase()
    {
        // <root>/workspace/files/{shared.pdf, sub/inner.txt, link-in, link-out}, <root>/secret.txt,
        // <root>/workspace/orbel.sqlite
        QVERIFY(m_root.isValid());
        QDir root(m_root.path());
        QVERIFY(root.mkpath(QStringLiteral("workspace/files/sub")));
        QVERIFY(root.mkpath(QStringLiteral("workspace/files/Ab3dEf6hIj9kLm2nOp5q")));
        QVERIFY(root.mkpath(QStringLiteral("workspace/files/Ab3dEf6hIj9kLm2nOp5q/deeper")));
        m_files = root.filePath(QStringLiteral("workspace/files"));
        QVERIFY(touch(m_files + QStringLiteral("/shared.pdf")));
        QVERIFY(touch(m_files + QStringLiteral("/with space #1.txt")));
        QVERIFY(touch(m_files + QStringLiteral("/sub/inner.txt")));
        QVERIFY(touch(m_files + QStringLiteral("/Ab3dEf6hIj9kLm2nOp5q/upload.txt")));
        QVERIFY(touch(m_files + QStringLiteral("/Ab3dEf6hIj9kLm2nOp5q/deeper/inner.txt")));
        QVERIFY(touch(root.filePath(QStringLiteral("secret.txt"))));
        QVERIFY(touch(root.filePath(QStringLiteral("workspace/orbel.sqlite"))));
        QVERIFY(QFile::link(m_files + QStringLiteral("/shared.pdf"), m_files + QStringLiteral("/link-in")));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("secret.txt")), m_files + QStringLiteral("/link-out")));
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed"); // for opening and downloading alike

        QTest::newRow("https") << "https://example.com/a?b=c#d" << true;
        QTest::newRow("http") << "http://example.com" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://EXAMPLE.COM/x" << true;
        QTest::newRow("with port and user") << "https://user@example.com:8443/p" << true;
        QTest::newRow("IP address") << "http://192.0.2.7/report.pdf" << true;
        QTest::newRow("storage download address")
            << "https://firebasestorage.googleapis.com/v0/b/app.appspot.com/o/files%2Fa.pdf?alt=media&token=t" << true;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("scheme only") << "https:" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("ftp") << "ftp://example.com/f" << false;
        QTest::newRow("mailto") << "mailto:someone@example.com" << false;
        QTest::newRow("custom scheme") << "orbel://open" << false;
        QTest::newRow("relative") << "example.com/page" << false;
        QTest::newRow("scheme-relative") << "//example.com/page" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file outside the workspace") << "file:///etc/passwd" << false;
    }
    void redirectsOfADownload_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("followed");
        QTest::newRow("http to http") << "http://a.example/x"
                                      << "http://b.example/y" << true;
        QTest::newRow("http to https") << "http://a.example/x"
                                       << "https://b.example/y" << true;
        QTest::newRow("https to https") << "https://a.example/x"
                                        << "https://b.example/y" << true;
        QTest::newRow("https to http") << "https://a.example/x"
                                       << "http://a.example/x" << false;
        QTest::newRow("https to http, upper case") << "https://a.example/x"
                                                   << "HTTP://a.example/x" << false;
        QTest::newRow("to ftp") << "http://a.example/x"
                                << "ftp://a.example/x" << false;
        QTest::newRow("to a local file") << "http://a.example/x"
                                         << "file:///etc/passwd" << false;
        QTest::newRow("to javascript") << "https://a.example/x"
                                       << "javascript:alert(1)" << false;
    }
    void redirectsOfADownload()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, followed);
        QCOMPARE(orbel::mayFollowRedirect(QUrl(from), QUrl(to)), followed);
    }

    void webAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        const QUrl url(address);
        QCOMPARE(orbel::isWebAddress(url), allowed);
        QCOMPARE(orbel::mayOpen(url), allowed);
        QCOMPARE(orbel::mayDownload(url, m_files), allowed);
        QVERIFY(!orbel::sharedLocalFile(url, m_files));
    }

    void localAddresses_data()
    {
        QTest::addColumn<QString>("address");  // "%F" stands for the files folder, "%R" for the root
        QTest::addColumn<QString>("resolved"); // the shared file it names, relative to %F; "" = refused

        QTest::newRow("shared file") << "file://%F/shared.pdf"
                                     << "shared.pdf";
        QTest::newRow("escaped name") << "file://%F/with%20space%20%231.txt"
                                      << "with space #1.txt";
        QTest::newRow("link to a shared file") << "file://%F/link-in"
                                               << "shared.pdf";
        QTest::newRow("link leading outside") << "file://%F/link-out"
                                              << "";
        QTest::newRow("parent escape") << "file://%F/../../secret.txt"
                                       << "";
        QTest::newRow("parent escape to the database") << "file://%F/../orbel.sqlite"
                                                       << "";
        QTest::newRow("escape and back in") << "file://%F/../files/shared.pdf"
                                            << "shared.pdf";
        QTest::newRow("encoded parent") << "file://%F/%2E%2E/orbel.sqlite"
                                        << "";
        QTest::newRow("file outside") << "file://%R/secret.txt"
                                      << "";
        QTest::newRow("sub folder") << "file://%F/sub/inner.txt"
                                    << "";
        QTest::newRow("upload folder") << "file://%F/Ab3dEf6hIj9kLm2nOp5q/upload.txt"
                                       << "Ab3dEf6hIj9kLm2nOp5q/upload.txt";
        QTest::newRow("below an upload folder") << "file://%F/Ab3dEf6hIj9kLm2nOp5q/deeper/inner.txt"
                                                << "";
        QTest::newRow("the folder itself") << "file://%F"
                                           << "";
        QTest::newRow("missing file") << "file://%F/missing.pdf"
                                      << "";
        QTest::newRow("other host") << "file://server%F/shared.pdf"
                                    << "";
        QTest::newRow("folder name prefix") << "file://%F-other/shared.pdf"
                                            << "";
    }
    void localAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, resolved);
        QDir(m_root.path()).mkpath(QStringLiteral("workspace/files-other"));
        touch(m_files + QStringLiteral("-other/shared.pdf"));
        address.replace(QLatin1String("%F"), m_files).replace(QLatin1String("%R"), m_root.path());
        const QUrl url(address);

        QVERIFY(!orbel::mayOpen(url)); // local files are never handed to the browser
        const auto file = orbel::sharedLocalFile(url, m_files);
        if (resolved.isEmpty()) {
            QVERIFY2(!file, qPrintable(file.value_or(QString())));
            QVERIFY(!orbel::mayDownload(url, m_files));
        } else {
            QVERIFY(file);
            QCOMPARE(*file, QFileInfo(m_files + QLatin1Char('/') + resolved).canonicalFilePath());
            QVERIFY(orbel::mayDownload(url, m_files));
        }
    }

    void localAddressesNeedAFilesFolder()
    {
        const QUrl url = QUrl::fromLocalFile(m_files + QStringLiteral("/shared.pdf"));
        QVERIFY(!orbel::sharedLocalFile(url, QString()));
        QVERIFY(!orbel::sharedLocalFile(url, m_root.filePath(QStringLiteral("missing-folder"))));
    }
};

QTEST_GUILESS_MAIN(TestLinkPolicy)
#include "test_link_policy.moc"
