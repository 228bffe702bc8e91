#include "backend/files/cloud_storage.h"
#include "backend/files/object_path.h"
#include "support/await.h"
#include "support/storage_test_server.h"
#include "support/test_tokens.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include <optional>

using namespace orbel;
using namespace orbel::test;

Q_DECLARE_METATYPE(orbel::test::Fault)

namespace {

constexpr int kTimeoutMs = 400;

struct StorageRig {
    explicit StorageRig(int timeoutMs = 3000, std::optional<qint64> maxFileBytes = std::nullopt)
    {
        CloudStorageOptions options;
        if (maxFileBytes)
            options.maxFileBytes = *maxFileBytes;
        options.baseUrl = server.origin();
        options.rest.timeoutMs = timeoutMs;
        options.rest.backoffMs = 5;
        storage = std::make_unique<CloudStorage>(server.bucket(), tokens.provider(), nullptr, options);
    }

    // A file of `size` bytes in the temp folder.
    QString file(const QString &name, qsizetype size)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        out.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    StorageTestServer server;
    TestTokens tokens;
    std::unique_ptr<CloudStorage> storage;
};

QCoro::Task<QByteArray> fetch(QString address)
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(reply->errorString().toStdString());
    co_return reply->readAll();
}

} // namespace

class TestCloudStorage : public QObject {
    Q_OBJECT
private slots:
    void uploadSendsTheNamedObjectAndReportsProgress()
    {
        StorageRig rig;
        const qsizetype size = 3 * 1024 * 1024;
        const QString local = rig.file("report.pdf", size);
        QList<UploadProgress> events;
        const StoredFile stored =
            await(rig.storage->upload("files/report.pdf", local, [&](const UploadProgress &p) { events.append(p); }));

        QCOMPARE(rig.server.requests.size(), 1);
        const RecordedRequest &upload = rig.server.requests.first();
        QCOMPARE(upload.method, QByteArray("POST"));
        QCOMPARE(upload.rawPath, QByteArray("/v0/b/demo-orbel.appspot.com/o"));
        QCOMPARE(upload.target, QByteArray("/v0/b/demo-orbel.appspot.com/o?name=files%2Freport.pdf"));
        QCOMPARE(upload.header("authorization"), QByteArray("Firebase token-1"));
        QCOMPARE(upload.header("content-type"), QByteArray("application/pdf"));
        QCOMPARE(upload.body.size(), size);
        QCOMPARE(rig.server.object("files/report.pdf")->bytes.size(), size);

        // Progress: running with rising byte counts of the whole size, then one success at the end.
        QVERIFY(events.size() >= 3);
        qint64 previous = -1;
        for (qsizetype i = 0; i + 1 < events.size(); ++i) {
            QCOMPARE(events[i].state, UploadProgress::State::Running);
            QCOMPARE(events[i].totalBytes, size);
            QVERIFY(events[i].bytesSent >= previous);
            previous = events[i].bytesSent;
        }
        QCOMPARE(events.first().bytesSent, 0);
        QVERIFY(events.size() >= 4 || events[events.size() - 2].bytesSent == size);
        QCOMPARE(events.last().state, UploadProgress::State::Success);
        QCOMPARE(events.last().bytesSent, size);
        QCOMPARE(events.last().totalBytes, size);

        // The name and the download address: .../o/{encoded name}?alt=media&token={downloadTokens}.
        QCOMPARE(stored.name, QStringLiteral("report.pdf"));
        const QString token = rig.server.object("files/report.pdf")->downloadToken;
        QCOMPARE(stored.downloadUrl,
                 rig.server.origin() + "/v0/b/demo-orbel.appspot.com/o/files%2Freport.pdf?alt=media&token=" + token);
        // The address works on its own, without any Authorization header.
        const QByteArray fetched = await(fetch(stored.downloadUrl));
        QCOMPARE(fetched.size(), size);
        QVERIFY(rig.server.requests.last().header("authorization").isEmpty());
    }

    // Several MB arrive whole, and the file is read from disk as it goes out, not all at once
    // before: a tail written over after the first bytes went out is what the service receives.
    void uploadReadsTheFileAsItIsSent()
    {
        StorageRig rig;
        const qsizetype size = 8 * 1024 * 1024, tail = 1024 * 1024;
        const QString local = rig.dir.filePath("scan.bin");
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        QFile out(local);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), size);
        out.close();

        QByteArray newTail(tail, Qt::Uninitialized);
        QRandomGenerator(8).fillRange(reinterpret_cast<quint32 *>(newTail.data()), tail / 4);
        qint64 sentWhenChanged = -1;
        QList<UploadProgress> events;
        await(rig.storage->upload("files/scan.bin", local, [&](const UploadProgress &p) {
            events.append(p);
            if (sentWhenChanged < 0 && p.bytesSent > 0) {
                sentWhenChanged = p.bytesSent;
                QFile change(local);
                QVERIFY(change.open(QIODevice::ReadWrite));
                change.seek(size - tail);
                change.write(newTail);
            }
        }));
        QVERIFY2(sentWhenChanged > 0 && sentWhenChanged < size - tail, qPrintable(QString::number(sentWhenChanged)));

        const QByteArray expected = bytes.left(size - tail) + newTail;
        QCOMPARE(rig.server.requests.size(), 1);
        QCOMPARE(rig.server.requests.first().header("content-length"), QByteArray::number(size));
        QVERIFY(rig.server.object("files/scan.bin")->bytes == expected);
        // Progress reaches the whole size (100 %) before the success.
        QCOMPARE(events.last().state, UploadProgress::State::Success);
        QCOMPARE(events.last().bytesSent, size);
        QCOMPARE(events[events.size() - 2].bytesSent, size);
        QCOMPARE(events[events.size() - 2].totalBytes, size);
    }

    void anEmptyFileIsUploaded()
    {
        StorageRig rig;
        QList<UploadProgress> events;
        const StoredFile stored = await(rig.storage->upload("files/empty.txt", rig.file("empty.txt", 0),
                                                            [&](const UploadProgress &p) { events.append(p); }));
        QCOMPARE(rig.server.requests.first().header("content-length"), QByteArray("0"));
        QCOMPARE(rig.server.object("files/empty.txt")->bytes, QByteArray());
        QCOMPARE(events.last().state, UploadProgress::State::Success);
        QCOMPARE(events.last().totalBytes, 0);
        QCOMPARE(await(fetch(stored.downloadUrl)), QByteArray());
    }

    // The storage rules refuse a file above the limit; it is refused before any byte goes out.
    void theSizeLimitHoldsBeforeAnythingIsSent_data()
    {
        QTest::addColumn<qint64>("limit"); // 0: the built-in limit
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        QTest::newRow("at the limit") << qint64(64) << qint64(64) << true;
        QTest::newRow("one byte over") << qint64(64) << qint64(65) << false;
        QTest::newRow("over the built-in 100 MiB") << qint64(0) << qint64(100 * 1024 * 1024 + 1) << false;
    }
    void theSizeLimitHoldsBeforeAnythingIsSent()
    {
        QFETCH(qint64, limit);
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        StorageRig rig(3000, limit ? std::optional<qint64>(limit) : std::nullopt);
        const QString local = rig.dir.filePath("big.bin");
        {
            QFile out(local);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(out.resize(size)); // sparse: no need to write the bytes
        }
        try {
            await(rig.storage->upload("files/big.bin", local, {}));
            QVERIFY2(sent, "a file above the limit was uploaded");
            QCOMPARE(rig.server.object("files/big.bin")->bytes.size(), size);
        } catch (const FileError &e) {
            QVERIFY2(!sent, qPrintable(e.message()));
            const QString mib = limit ? QString::number(double(limit) / (1024 * 1024)) : QStringLiteral("100");
            QCOMPARE(e.message(),
                     QStringLiteral("The file big.bin cannot be shared: it is larger than %1 MiB.").arg(mib));
            QCOMPARE(rig.server.requests.size(), 0);
        }
    }

    void namesArePercentEncodedOnTheWire()
    {
        StorageRig rig;
        const QString name = QString::fromUtf8("my notes #1 (50%) & Übersicht?.txt");
        const QString local = rig.file("plain.txt", 10);
        const StoredFile stored = await(rig.storage->upload("files/" + name, local, {}));
        QCOMPARE(stored.name, name);
        const RecordedRequest &upload = rig.server.requests.first();
        QCOMPARE(upload.target, "/v0/b/demo-orbel.appspot.com/o?name=" + QUrl::toPercentEncoding("files/" + name));
        QVERIFY(!upload.target.contains(' '));
        QCOMPARE(upload.queryValue("name"), "files/" + name);
        QVERIFY(rig.server.object("files/" + name).has_value());

        const QString address = await(rig.storage->downloadUrl("files/" + name));
        QCOMPARE(address, stored.downloadUrl);
        const RecordedRequest &metadata = rig.server.requests.last();
        QCOMPARE(metadata.method, QByteArray("GET"));
        QCOMPARE(metadata.rawPath, "/v0/b/demo-orbel.appspot.com/o/" + QUrl::toPercentEncoding("files/" + name));
        QCOMPARE(metadata.header("authorization"), QByteArray("Firebase token-1"));
        QCOMPARE(await(fetch(address)), QByteArray("abcdefghij"));
    }

    // A file whose name holds what an object's name may not is stored under its encoded name
    // and opens from its address.
    void aFileOfAnyNameIsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("backslash") << "a\\b.txt";
        QTest::newRow("newline") << "a\nb.txt";
        QTest::newRow("tab") << "a\tb.txt";
        QTest::newRow("DEL") << "a\x7f.txt";
        QTest::newRow("percent") << "50%.txt";
    }
    void aFileOfAnyNameIsStored()
    {
        QFETCH(QString, name);
        StorageRig rig;
        QString objectPath;
        StoredFile stored;
        try {
            objectPath = uploadObjectPath(QStringLiteral("AbCdEfGhIjKlMnOp0123"), name);
            stored = await(rig.storage->upload(objectPath, rig.file("local", 10), {}));
        } catch (const FileError &e) {
            QFAIL(qPrintable(e.message()));
        }
        const auto object = rig.server.object(objectPath);
        QVERIFY(object.has_value());
        QCOMPARE(object->bytes, QByteArray("abcdefghij"));
        QCOMPARE(await(fetch(stored.downloadUrl)), QByteArray("abcdefghij"));
        QCOMPARE(await(rig.storage->downloadUrl(objectPath)), stored.downloadUrl);
    }

    void uploadingAgainReplacesTheObject()
    {
        StorageRig rig;
        const StoredFile first = await(rig.storage->upload("files/a.txt", rig.file("one", 5), {}));
        const StoredFile second = await(rig.storage->upload("files/a.txt", rig.file("two", 7), {}));
        QCOMPARE(rig.server.object("files/a.txt")->bytes.size(), 7);
        QVERIFY(first.downloadUrl != second.downloadUrl);
        QCOMPARE(await(fetch(second.downloadUrl)).size(), 7);
    }

    void downloadAddressOfAStoredObject_data()
    {
        QTest::addColumn<QString>("tokens");  // the metadata's downloadTokens
        QTest::addColumn<QString>("address"); // empty: FileError
        QTest::newRow("one token") << "t-1"
                                   << "/v0/b/demo-orbel.appspot.com/o/files%2Fa.txt?alt=media&token=t-1";
        QTest::newRow("several tokens") << "t-1,t-2"
                                        << "/v0/b/demo-orbel.appspot.com/o/files%2Fa.txt?alt=media&token=t-1";
        QTest::newRow("no token") << ""
                                  << "";
    }
    void downloadAddressOfAStoredObject()
    {
        QFETCH(QString, tokens);
        QFETCH(QString, address);
        StorageRig rig;
        rig.server.putObject("files/a.txt", {"x", "text/plain", tokens});
        try {
            QCOMPARE(await(rig.storage->downloadUrl("files/a.txt")), rig.server.origin() + address);
            QVERIFY(!address.isEmpty());
        } catch (const FileError &e) {
            QVERIFY2(address.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains("a.txt"), qPrintable(e.message()));
        }
    }

    void aMissingObjectIsNamed()
    {
        StorageRig rig;
        try {
            await(rig.storage->downloadUrl("files/gone.pdf"));
            QFAIL("a missing object has an address");
        } catch (const FileError &e) {
            QCOMPARE(e.message(), QStringLiteral("There is no shared file named gone.pdf"));
        }
    }

    void objectPathsOutsideTheSharedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("objectPath");
        QTest::newRow("empty") << "";
        QTest::newRow("empty name") << "files/";
        QTest::newRow("sub folder") << "files/a/b.txt";
        QTest::newRow("parent") << "files/..";
        QTest::newRow("parent then name") << "files/../secret.txt";
        QTest::newRow("current folder") << "files/.";
        QTest::newRow("backslash") << "files/..\\x";
        QTest::newRow("other folder") << "other/a.txt";
        QTest::newRow("no folder") << "a.txt";
        QTest::newRow("leading slash") << "/files/a.txt";
        QTest::newRow("newline") << "files/a\nb";
        QTest::newRow("encoded slash stays a name") << "files/a%2Fb";
    }
    void objectPathsOutsideTheSharedFilesAreRefused()
    {
        QFETCH(QString, objectPath);
        StorageRig rig;
        const QString local = rig.file("x.txt", 3);
        // "%2F" is a legal character sequence in a base name: stored under that very name.
        if (objectPath == "files/a%2Fb") {
            await(rig.storage->upload(objectPath, local, {}));
            QVERIFY(rig.server.object("files/a%2Fb").has_value());
            QVERIFY(!rig.server.object("files/a/b").has_value());
            return;
        }
        QList<UploadProgress> events;
        QVERIFY_THROWS_EXCEPTION(FileError, await(rig.storage->upload(objectPath, local, [&](const UploadProgress &p) {
                                     events.append(p);
                                 })));
        QVERIFY_THROWS_EXCEPTION(FileError, await(rig.storage->downloadUrl(objectPath)));
        QCOMPARE(rig.server.requests.size(), 0);
        QVERIFY(events.isEmpty());
    }

    void anUnreadableLocalFileIsNamed()
    {
        StorageRig rig;
        const QString missing = rig.dir.filePath("nothing-here.txt");
        try {
            await(rig.storage->upload("files/nothing-here.txt", missing, {}));
            QFAIL("a missing local file was uploaded");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains("nothing-here.txt"), qPrintable(e.message()));
        }
        QCOMPARE(rig.server.requests.size(), 0);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message"); // empty: recovers
        QTest::addColumn<int>("requests");
        for (const QString op : {"upload", "address"}) {
            const auto row = [&](const char *name, Fault fault) -> QTestData & {
                return QTest::newRow(qPrintable(op + ", " + name)) << op << fault;
            };
            // The address is asked for again; an upload reads its file as the bytes go out, so
            // once they went out it is not sent again and the fault is reported.
            const bool upload = op == "upload";
            row("dropped connection", Fault::DropConnection) << (upload ? "cannot be reached" : "") << (upload ? 1 : 2);
            row("stall", Fault::Stall) << "in time" << 1;
            row("500", Fault::InternalError) << "Internal error encountered." << 1;
            row("503 then an answer", Fault::Unavailable)
                << (upload ? "currently unavailable" : "") << (upload ? 1 : 2);
            row("401 then an answer", Fault::Unauthenticated)
                << (upload ? "invalid authentication credentials" : "") << (upload ? 1 : 2);
            row("malformed JSON", Fault::MalformedJson) << "cannot be read" << 1;
        }
    }
    void faults()
    {
        QFETCH(QString, operation);
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QFETCH(int, requests);
        StorageRig rig(kTimeoutMs);
        const QString local = rig.file("a.txt", 64 * 1024);
        rig.server.putObject("files/a.txt", {"x", "text/plain", "t-1"});
        rig.server.failNext(fault);
        QList<UploadProgress> events;
        try {
            if (operation == "upload") {
                const StoredFile stored = await(
                    rig.storage->upload("files/a.txt", local, [&](const UploadProgress &p) { events.append(p); }));
                QCOMPARE(rig.server.object("files/a.txt")->bytes.size(), 64 * 1024);
                QVERIFY(stored.downloadUrl.endsWith("token=" + rig.server.object("files/a.txt")->downloadToken));
                QCOMPARE(events.last().state, UploadProgress::State::Success);
            } else {
                QVERIFY(await(rig.storage->downloadUrl("files/a.txt")).endsWith("token=t-1"));
            }
            QVERIFY2(message.isEmpty(), "the fault was not reported");
        } catch (const FileError &e) {
            QVERIFY2(!message.isEmpty(), qPrintable("unexpected failure: " + e.message()));
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            if (operation == "upload")
                QCOMPARE(events.last().state, UploadProgress::State::Error);
        }
        QCOMPARE(rig.server.requests.size(), requests);
        if (fault == Fault::Unauthenticated && requests == 2) {
            QCOMPARE(rig.server.requests[0].header("authorization"), QByteArray("Firebase token-1"));
            QCOMPARE(rig.server.requests[1].header("authorization"), QByteArray("Firebase token-2"));
        }
        for (const RecordedRequest &request : rig.server.requests)
            QVERIFY(!request.target.contains("token-"));
    }

    void withoutASignedInUserNothingIsSent()
    {
        StorageRig rig;
        rig.tokens.signedOut = true;
        QVERIFY_THROWS_EXCEPTION(FileError, await(rig.storage->upload("files/a.txt", rig.file("a.txt", 3), {})));
        QVERIFY_THROWS_EXCEPTION(FileError, await(rig.storage->downloadUrl("files/a.txt")));
        QCOMPARE(rig.server.requests.size(), 0);
    }

    void addressOfTheService()
    {
        TestTokens tokens;
        const QByteArray saved = qgetenv("FIREBASE_STORAGE_EMULATOR_HOST");
        qunsetenv("FIREBASE_STORAGE_EMULATOR_HOST");
        QCOMPARE(CloudStorage("b", tokens.provider()).baseUrl(),
                 QStringLiteral("https://firebasestorage.googleapis.com"));

        StorageTestServer server;
        server.putObject("files/a.txt", {"x", "text/plain", "t-1"});
        qputenv("FIREBASE_STORAGE_EMULATOR_HOST", QStringLiteral("127.0.0.1:%1").arg(server.port()).toUtf8());
        CloudStorage emulated(server.bucket(), tokens.provider());
        QCOMPARE(emulated.baseUrl(), server.origin());
        QCOMPARE(await(emulated.downloadUrl("files/a.txt")),
                 server.origin() + "/v0/b/demo-orbel.appspot.com/o/files%2Fa.txt?alt=media&token=t-1");
        if (saved.isNull())
            qunsetenv("FIREBASE_STORAGE_EMULATOR_HOST");
        else
            qputenv("FIREBASE_STORAGE_EMULATOR_HOST", saved);
    }
};

QTEST_GUILESS_MAIN(TestCloudStorage)
#include "test_cloud_storage.moc"
