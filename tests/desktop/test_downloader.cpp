#include "backend/desktop/downloader.h"
#include "backend/files/file_storage.h"
#include "backend/files/local_files.h"
#include "http_test_server.h"
#include "scripted_network.h"
#include "support/await.h"
#include "support/temp_workspace.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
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

    // Kept beside a file already there, a download goes to the next free name and returns it;
    // one that fails or is refused takes no name: the user's file is all that is left.
    void keepingBesideTakesANameOnlyForAWholeDownload_data()
    {
        QTest::addColumn<QString>("address"); // "%S" stands for the test server's origin
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<bool>("ok");
        QTest::newRow("served") << "%S/report.pdf" << Behaviour::Serve << true;
        QTest::newRow("404") << "%S/report.pdf" << Behaviour::NotFound << false;
        QTest::newRow("dropped mid-body") << "%S/report.pdf" << Behaviour::DropMidBody << false;
        QTest::newRow("not modified") << "%S/report.pdf" << Behaviour::NotModified << false;
        QTest::newRow("refused address") << "ftp://127.0.0.1/report.pdf" << Behaviour::Serve << false;
    }
    void keepingBesideTakesANameOnlyForAWholeDownload()
    {
        QFETCH(QString, address);
        QFETCH(Behaviour, behaviour);
        QFETCH(bool, ok);
        HttpTestServer server;
        QVERIFY(server.isListening());
        server.behaviour = behaviour;
        server.body = patterned(64 * 1024);
        address.replace(QLatin1String("%S"), server.url(QString()).toString(QUrl::StripTrailingSlash));
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        writeFile(target, "the user's own file");

        Downloader downloader(QString(), nullptr, 300ms);
        QString written;
        try {
            written = await(downloader.download(QUrl(address), target, {}, Downloader::Existing::KeepBeside));
            QVERIFY(ok);
        } catch (const FileError &e) {
            QVERIFY2(!ok, qPrintable(e.message()));
        }
        QCOMPARE(readFile(target), QByteArray("the user's own file"));
        if (ok) {
            QCOMPARE(written, out.filePath(QStringLiteral("report (2).pdf")));
            QCOMPARE(readFile(written), server.body);
            QCOMPARE(entries(out.path()), (QStringList{"report (2).pdf", "report.pdf"}));
        } else {
            QCOMPARE(entries(out.path()), QStringList{"report.pdf"});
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

    // A few redirects to web addresses are followed; credentials of the first address never go
    // along, a loop ends, and an address that is not a web address is not fetched.
    void redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("to");      // "other host", "itself", "ftp"
        QTest::addColumn<QString>("failure"); // "" when the file is saved
        QTest::newRow("302 to another host") << 302 << "other host"
                                             << "";
        QTest::newRow("307 to another host") << 307 << "other host"
                                             << "";
        QTest::newRow("a loop") << 302 << "itself"
                                << "redirected too many times";
        QTest::newRow("to ftp") << 302 << "ftp"
                                << "not downloaded";
        // The other host asks for credentials: the ones of the first address must not answer.
        QTest::newRow("to a host asking for credentials") << 302 << "challenging host"
                                                          << "requires authentication";
    }
    void redirects()
    {
        QFETCH(int, status);
        QFETCH(QString, to);
        QFETCH(QString, failure);
        HttpTestServer first;
        HttpTestServer other(QHostAddress(QStringLiteral("127.0.0.2")));
        if (!other.isListening())
            QSKIP("127.0.0.2 cannot be listened on here");
        other.body = patterned(4096);
        if (to == QLatin1String("challenging host"))
            other.behaviour = Behaviour::Challenge;
        first.behaviour = Behaviour::Redirect;
        first.redirectStatus = status;
        first.redirectTo = to == QLatin1String("itself") ? first.url(QStringLiteral("/start")).toEncoded()
                           : to == QLatin1String("ftp")  ? QByteArray("ftp://127.0.0.2/report.pdf")
                                                         : other.url(QStringLiteral("/files/report.pdf")).toEncoded();
        QUrl start = first.url(QStringLiteral("/start"));
        start.setUserName(QStringLiteral("ann"));
        start.setPassword(QStringLiteral("secret"));

        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        Downloader downloader(QString(), nullptr, 5s);
        try {
            await(downloader.download(start, target));
            QVERIFY2(failure.isEmpty(), "a redirect that should fail was followed");
            QCOMPARE(readFile(target), other.body);
            QCOMPARE(other.requestedPaths, QList<QByteArray>{"/files/report.pdf"});
            QVERIFY2(!other.requestHeads.first().toLower().contains("\r\nauthorization:"),
                     other.requestHeads.first().constData());
        } catch (const FileError &e) {
            QVERIFY2(!failure.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(failure), qPrintable(e.message()));
            QCOMPARE(entries(out.path()), QStringList{});
            for (const QByteArray &head : other.requestHeads)
                QVERIFY2(!head.toLower().contains("\r\nauthorization:"), head.constData());
            if (to != QLatin1String("challenging host"))
                QVERIFY(other.requestedPaths.isEmpty());
        }
        if (to == QLatin1String("itself"))
            QCOMPARE(first.requestedPaths.size(), Downloader::kMaxRedirects + 1);
        else
            QCOMPARE(first.requestedPaths.size(), 1);
    }

    void dripEndsAtTheDeadline()
    {
        HttpTestServer server;
        server.behaviour = Behaviour::Drip;
        server.dripIntervalMs = 50; // each byte well within the idle timeout
        server.body = patterned(200);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        writeFile(target, "the user's own file");
        Downloader downloader(QString(), nullptr, 1s, 1500ms);
        QElapsedTimer clock;
        clock.start();
        try {
            await(downloader.download(server.url(QStringLiteral("/report.pdf")), target));
            QFAIL("a dripping download was waited for to its end");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(QLatin1String("did not finish in time")), qPrintable(e.message()));
        }
        QVERIFY2(clock.elapsed() >= 1400 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(readFile(target), QByteArray("the user's own file"));
    }

    void moreThanTheDiskHoldsIsRefusedAtOnce()
    {
        HttpTestServer server;
        server.behaviour = Behaviour::AnnounceHuge; // a petabyte announced
        server.body = patterned(64);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("report.pdf"));
        Downloader downloader(QString(), nullptr, 5s);
        QElapsedTimer clock;
        clock.start();
        try {
            await(downloader.download(server.url(QStringLiteral("/report.pdf")), target));
            QFAIL("a download larger than the disk was begun");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(QLatin1String("free on the disk")), qPrintable(e.message()));
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(entries(out.path()), QStringList{});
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
