#include "backend/desktop/downloader.h"
#include "backend/files/file_storage.h"
#include "backend/files/local_files.h"
#include "http_test_server.h"
#include "scripted_network.h"
#include "support/await.h"
#include "support/temp_workspace.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;
using orbel::Downloader;
using orbel::FileError;
using orbel::test::await;
using orbel::test::patterned;
using orbel::test::readFile;
using orbel::test::writeFile;
using Behaviour = HttpTestServer::Behaviour;

Q_DECLARE_METATYPE(HttpTestServer::Behaviour)

namespace {

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestDownloader : public QObject {
    Q_OBJECT
private slots:
    void downloadsTheBody_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("small, new file") << qint64(11) << false;
        QTest::newRow("small, overwrites") << qint64(11) << true;
        QTest::newRow("empty body") << qint64(0) << false;
        QTest::newRow("several megabytes") << qint64(5 * 1024 * 1024 + 3) << true;
    }
    void downloadsTheBody()
    {
        QFETCH(qint64, size);
        QFETCH(bool, targetExists);
        HttpTestServer server;
        QVERIFY(server.isListening());
        server.body = patterned(size);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        if (targetExists)
            writeFile(target, "an older file of the same name, longer than the small body");

        Downloader downloader(QString(), nullptr, 5s);
        qint64 lastReceived = -1;
        await(downloader.download(server.url(QStringLiteral("/o/files%2Freport.pdf?alt=media")), target,
                                  [&](qint64 received, qint64) { lastReceived = received; }));
        QCOMPARE(readFile(target), server.body);
        QCOMPARE(server.requestedPaths, QList<QByteArray>{"/o/files%2Freport.pdf?alt=media"});
        if (size > 0)
            QCOMPARE(lastReceived, size);
        QCOMPARE(entries(out.path()), QStringList{QStringLiteral("report.pdf")});
    }

    void failureLeavesTargetAsItWas_data()
    {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("messagePart");
        for (const bool exists : {false, true}) {
            const char *suffix = exists ? ", existing target" : ", no target";
            QTest::addRow("404%s", suffix) << Behaviour::NotFound << exists << "127.0.0.1";
            QTest::addRow("dropped mid-body%s", suffix) << Behaviour::DropMidBody << exists << "127.0.0.1";
            QTest::addRow("stall past the timeout%s", suffix) << Behaviour::StallMidBody << exists << "timed out";
            QTest::addRow("not modified%s", suffix) << Behaviour::NotModified << exists << "304";
        }
    }
    void failureLeavesTargetAsItWas()
    {
        QFETCH(Behaviour, behaviour);
        QFETCH(bool, targetExists);
        QFETCH(QString, messagePart);
        HttpTestServer server;
        QVERIFY(server.isListening());
        server.behaviour = behaviour;
        server.body = patterned(256 * 1024);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        const QByteArray before = "the user's own file";
        if (targetExists)
            writeFile(target, before);

        Downloader downloader(QString(), nullptr, 300ms);
        try {
            await(downloader.download(server.url(QStringLiteral("/report.pdf")), target));
            QFAIL("the download did not fail");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        }
        if (targetExists) {
            QCOMPARE(readFile(target), before);
            QCOMPARE(entries(out.path()), QStringList{QStringLiteral("report.pdf")});
        } else {
            QVERIFY(!QFile::exists(target));
            QCOMPARE(entries(out.path()), QStringList{});
        }
    }

    // The network layer can finish a reply without an error after a connection closed short of
    // the announced length; the length is then the only sign of the loss.
    void bodyIsCheckedAgainstItsLength_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("saved");
        QTest::newRow("whole") << QByteArray("0123456789") << qint64(10) << QByteArray() << true;
        QTest::newRow("cut short") << QByteArray("01234") << qint64(10) << QByteArray() << false;
        QTest::newRow("longer than announced") << QByteArray("0123456789") << qint64(5) << QByteArray() << false;
        QTest::newRow("identity encoding, cut short")
            << QByteArray("01234") << qint64(10) << QByteArray("identity") << false;
        QTest::newRow("compressed: decoded size differs")
            << QByteArray("0123456789") << qint64(4) << QByteArray("gzip") << true;
    }
    void bodyIsCheckedAgainstItsLength()
    {
        QFETCH(QByteArray, body);
        QFETCH(qint64, announced);
        QFETCH(QByteArray, encoding);
        QFETCH(bool, saved);
        ScriptedNetwork network;
        network.body = body;
        network.announcedLength = announced;
        network.encoding = encoding;
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        Downloader downloader(QString(), &network, 5s);
        try {
            await(downloader.download(QUrl(QStringLiteral("https://files.example/report.pdf")), target));
            QVERIFY2(saved, "a cut-off body was saved");
            QCOMPARE(readFile(target), body);
        } catch (const FileError &e) {
            QVERIFY2(!saved, qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("did not arrive whole")), qPrintable(e.message()));
            QCOMPARE(entries(out.path()), QStringList{});
        }
    }

    void unwritableTargetFailsBeforeFetching()
    {
        HttpTestServer server;
        server.body = "body";
        QTemporaryDir out;
        Downloader downloader(QString(), nullptr, 5s);
        const QString target = out.filePath(QStringLiteral("missing-folder/report.pdf"));
        QVERIFY_THROWS_EXCEPTION(FileError, await(downloader.download(server.url(QStringLiteral("/r")), target)));
        QVERIFY(server.requestedPaths.isEmpty());
        QCOMPARE(entries(out.path()), QStringList{});
    }

    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("address"); // "%W" stands for the workspace folder
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("data") << "data:text/plain,secret";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x";
        QTest::newRow("relative") << "files/report.pdf";
        QTest::newRow("empty") << "";
        QTest::newRow("workspace database") << "file://%W/orbel.sqlite";
        QTest::newRow("escape from files") << "file://%W/files/../orbel.sqlite";
        QTest::newRow("outside the workspace") << "file:///etc/hostname";
    }
    void refusedAddresses()
    {
        QFETCH(QString, address);
        orbel::test::TempWorkspace ws;
        writeFile(ws.file(QStringLiteral("orbel.sqlite")), "accounts");
        QDir(ws.path()).mkpath(QStringLiteral("files"));
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("copy"));
        Downloader downloader(ws.file(QStringLiteral("files")), nullptr, 5s);
        address.replace(QLatin1String("%W"), ws.path());
        QVERIFY_THROWS_EXCEPTION(FileError, await(downloader.download(QUrl(address), target)));
        QVERIFY(!QFile::exists(target));
    }

    void sharedLocalFileIsCopied()
    {
        orbel::test::TempWorkspace ws;
        QTemporaryDir chosen;
        const QByteArray content = patterned(2 * 1024 * 1024 + 5);
        writeFile(chosen.filePath(QStringLiteral("plan #1.pdf")), content);
        orbel::LocalFiles files(ws.path());
        const auto stored = await(
            files.upload(QStringLiteral("files/plan #1.pdf"), chosen.filePath(QStringLiteral("plan #1.pdf")), {}));

        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("plan.pdf"));
        writeFile(target, "older");
        Downloader downloader(files.filesDir(), nullptr, 5s);
        qint64 lastReceived = -1;
        await(downloader.download(QUrl(stored.downloadUrl), target,
                                  [&](qint64 received, qint64) { lastReceived = received; }));
        QCOMPARE(readFile(target), content);
        QCOMPARE(lastReceived, content.size());
        QCOMPARE(entries(out.path()), QStringList{QStringLiteral("plan.pdf")});
    }

    void fileOfAnotherWorkspaceIsRefused()
    {
        orbel::test::TempWorkspace mine;
        orbel::test::TempWorkspace other;
        QTemporaryDir chosen;
        writeFile(chosen.filePath(QStringLiteral("a.txt")), "theirs");
        orbel::LocalFiles otherFiles(other.path());
        const auto stored =
            await(otherFiles.upload(QStringLiteral("files/a.txt"), chosen.filePath(QStringLiteral("a.txt")), {}));

        QTemporaryDir out;
        Downloader downloader(orbel::LocalFiles(mine.path()).filesDir(), nullptr, 5s);
        QVERIFY_THROWS_EXCEPTION(
            FileError, await(downloader.download(QUrl(stored.downloadUrl), out.filePath(QStringLiteral("a.txt")))));
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("a.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestDownloader)
#include "test_downloader.moc"
