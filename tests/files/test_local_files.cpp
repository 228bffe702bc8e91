#include "backend/files/local_files.h"
#include "support/await.h"
#include "support/temp_workspace.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <vector>

using orbel::FileError;
using orbel::LocalFiles;
using orbel::UploadProgress;
using orbel::test::await;
using orbel::test::patterned;
using orbel::test::readFile;
using orbel::test::writeFile;
using State = UploadProgress::State;

namespace {

// Records every progress event of an upload.
struct Events {
    std::vector<UploadProgress> list;
    std::function<void(const UploadProgress &)> sink()
    {
        return [this](const UploadProgress &p) { list.push_back(p); };
    }
};

} // namespace

class TestLocalFiles : public QObject {
    Q_OBJECT
private slots:
    void uploadCopiesUnderFilesAndGivesItsAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::newRow("small") << "notes.txt" << qint64(5);
        QTest::newRow("empty") << "empty.bin" << qint64(0);
        QTest::newRow("several chunks") << "video.mp4" << qint64(3 * 1024 * 1024 + 17);
        QTest::newRow("characters that need escaping in an address") << "plan #2 50% ?.pdf" << qint64(40);
        QTest::newRow("non-ASCII name") << QString::fromUtf8("Übersicht.pdf") << qint64(10);
    }
    void uploadCopiesUnderFilesAndGivesItsAddress()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        orbel::test::TempWorkspace ws;
        QTemporaryDir elsewhere;
        const QByteArray content = patterned(size);
        const QString source = elsewhere.filePath(QStringLiteral("chosen-") + name);
        writeFile(source, content);

        LocalFiles files(ws.path());
        Events events;
        const auto stored = await(files.upload(QStringLiteral("files/") + name, source, events.sink()));

        const QString storedPath = ws.file(QStringLiteral("files/") + name);
        QCOMPARE(stored.name, name);
        QCOMPARE(readFile(storedPath), content);
        QCOMPARE(readFile(source), content); // the chosen file stays where it was
        const QUrl address(stored.downloadUrl);
        QVERIFY(address.isLocalFile());
        QCOMPARE(QFileInfo(address.toLocalFile()).canonicalFilePath(), QFileInfo(storedPath).canonicalFilePath());
        QCOMPARE(await(files.downloadUrl(QStringLiteral("files/") + name)), stored.downloadUrl);
        // Nothing but the object itself is left in the folder (no temporary copies).
        QCOMPARE(QDir(ws.file(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{name});

        // Progress: running events that only go up, ending in one success with every byte.
        QVERIFY(events.list.size() >= 2);
        QCOMPARE(events.list.front().state, State::Running);
        QCOMPARE(events.list.front().bytesSent, 0);
        qint64 previous = 0;
        for (size_t i = 0; i + 1 < events.list.size(); ++i) {
            const auto &e = events.list[i];
            QCOMPARE(e.state, State::Running);
            QCOMPARE(e.totalBytes, size);
            QVERIFY(e.bytesSent >= previous && e.bytesSent <= size);
            previous = e.bytesSent;
        }
        const auto &last = events.list.back();
        QCOMPARE(last.state, State::Success);
        QCOMPARE(last.bytesSent, size);
        QCOMPARE(last.totalBytes, size);
    }

    void uploadOfSameNameReplacesStoredObject()
    {
        orbel::test::TempWorkspace ws;
        QTemporaryDir elsewhere;
        QDir(elsewhere.path()).mkpath(QStringLiteral("first"));
        QDir(elsewhere.path()).mkpath(QStringLiteral("second"));
        const QString first = elsewhere.filePath(QStringLiteral("first/report.pdf"));
        const QString second = elsewhere.filePath(QStringLiteral("second/report.pdf"));
        writeFile(first, "first version, longer than the second");
        writeFile(second, "second");

        LocalFiles files(ws.path());
        const auto a = await(files.upload(QStringLiteral("files/report.pdf"), first, {}));
        const auto b = await(files.upload(QStringLiteral("files/report.pdf"), second, {}));
        QCOMPARE(a.downloadUrl, b.downloadUrl);
        QCOMPARE(readFile(QUrl(b.downloadUrl).toLocalFile()), QByteArray("second"));
        QCOMPARE(QDir(ws.file(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("report.pdf")});
    }

    void failedUploadKeepsStoredObjectAndReportsError_data()
    {
        QTest::addColumn<QString>("objectPath");
        QTest::addColumn<QString>("source"); // relative to a temp folder; "" = a folder, not a file
        QTest::newRow("chosen file missing") << "files/report.pdf"
                                             << "missing.pdf";
        QTest::newRow("chosen path is a folder") << "files/report.pdf"
                                                 << "";
        QTest::newRow("object path escapes") << "files/../report.pdf"
                                             << "present.pdf";
        QTest::newRow("object path outside files") << "other/report.pdf"
                                                   << "present.pdf";
    }
    void failedUploadKeepsStoredObjectAndReportsError()
    {
        QFETCH(QString, objectPath);
        QFETCH(QString, source);
        orbel::test::TempWorkspace ws;
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath(QStringLiteral("present.pdf")), "new");
        LocalFiles files(ws.path());
        QDir(ws.path()).mkpath(QStringLiteral("files"));
        writeFile(ws.file(QStringLiteral("files/report.pdf")), "kept");

        Events events;
        const QString sourcePath = source.isEmpty() ? elsewhere.path() : elsewhere.filePath(source);
        QVERIFY_THROWS_EXCEPTION(FileError, await(files.upload(objectPath, sourcePath, events.sink())));
        QVERIFY(!events.list.empty());
        QCOMPARE(events.list.back().state, State::Error);
        QCOMPARE(readFile(ws.file(QStringLiteral("files/report.pdf"))), QByteArray("kept"));
        QCOMPARE(QDir(ws.file(QStringLiteral("files"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("report.pdf")});
        QVERIFY(!QFile::exists(ws.file(QStringLiteral("report.pdf"))));
        QVERIFY(!QFile::exists(ws.file(QStringLiteral("other/report.pdf"))));
    }

    void largeUploadLetsTheEventLoopRun()
    {
        orbel::test::TempWorkspace ws;
        QTemporaryDir elsewhere;
        const qint64 size = 8 * 1024 * 1024;
        writeFile(elsewhere.filePath(QStringLiteral("big.bin")), patterned(size));

        LocalFiles files(ws.path());
        qint64 sent = 0;
        int ticksMidway = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (sent > 0 && sent < size)
                ++ticksMidway;
        });
        ticker.start();
        await(files.upload(QStringLiteral("files/big.bin"), elsewhere.filePath(QStringLiteral("big.bin")),
                           [&](const UploadProgress &p) { sent = p.bytesSent; }));
        ticker.stop();
        QCOMPARE(sent, size);
        // Timers of the window ran while the copy was under way.
        QVERIFY(ticksMidway > 0);
    }

    void downloadUrlOfMissingObjectFails_data()
    {
        QTest::addColumn<QString>("objectPath");
        QTest::newRow("never uploaded") << "files/none.pdf";
        QTest::newRow("invalid path") << "files/../orbel.sqlite";
        QTest::newRow("the folder itself") << "files/";
    }
    void downloadUrlOfMissingObjectFails()
    {
        QFETCH(QString, objectPath);
        orbel::test::TempWorkspace ws;
        writeFile(ws.file(QStringLiteral("orbel.sqlite")), "db");
        QDir(ws.path()).mkpath(QStringLiteral("files"));
        LocalFiles files(ws.path());
        QVERIFY_THROWS_EXCEPTION(FileError, await(files.downloadUrl(objectPath)));
    }
};

QTEST_GUILESS_MAIN(TestLocalFiles)
#include "test_local_files.moc"
