// Comments, shared files and assets: the local list changes at once, every copy gets the entry.
#include "backend/files/local_files.h"
#include "model/project.h"
#include "support/project_fixture.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace orbel;
using namespace orbel::test;

namespace {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

QByteArray readAddress(const QString &address)
{
    QFile file(QUrl(address).toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestNotesWrites : public QObject {
    Q_OBJECT
private slots:
    void commentGoesToEveryCopy()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(1690000000123, Qt::UTC);
        f.controller->addNewComment("Looks good", when, "Ada");
        QCOMPARE(f.controller->comments()->count(), 1); // at once
        QCOMPARE(f.controller->comments()->value(0, "comment").toString(), QStringLiteral("Looks good"));
        for (const QString &uid : kMembers) {
            QTRY_COMPARE(f.commentsOf(uid).size(), 1);
            const Document c = f.commentsOf(uid).first();
            QCOMPARE(c.fields.keys(), (QStringList{"type", "comment", "username", "created"}));
            QCOMPARE(c.string("type"), QStringLiteral("text"));
            QCOMPARE(c.value("created")->toDateTime(), when);
        }
        QVERIFY(f.snackBars.history().isEmpty());
    }

    void commentWithNoMembersStaysLocal()
    {
        ProjectFixture f;
        f.controller->addNewComment("Alone", QDateTime::currentDateTimeUtc(), "Ada");
        QCOMPARE(f.controller->comments()->count(), 1);
        QTest::qWait(10);
        QVERIFY(f.store.calls().isEmpty());
    }

    void failureAtTheSecondMember_data()
    {
        QTest::addColumn<bool>("asset");
        QTest::newRow("comment") << false;
        QTest::newRow("asset") << true;
    }
    void failureAtTheSecondMember()
    {
        QFETCH(bool, asset);
        ProjectFixture f;
        f.seedProject();
        f.open();
        f.store.failUnder("add", paths::user(kMembers.at(1)) + "/");
        if (asset)
            f.controller->addNewAsset("https://example.com", "Example");
        else
            f.controller->addNewComment("Hi", QDateTime::currentDateTimeUtc(), "Ada");
        QTRY_COMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        auto copies = [&](const QString &uid) { return asset ? f.assetsOf(uid).size() : f.commentsOf(uid).size(); };
        QCOMPARE(copies(kMembers.at(0)), 1);
        QCOMPARE(copies(kMembers.at(1)), 0);
        QCOMPARE(copies(kMembers.at(2)), 0);
        QCOMPARE(asset ? f.controller->assets()->count() : f.controller->comments()->count(), 1); // kept locally
    }

    // "created" is the milliseconds cut to ten characters, read anew for each member.
    void assetCreatedIsCutAndTakenPerMember()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        qint64 now = 1690000000999;
        f.controller->setClock([&] { return now += 1000; });
        f.controller->addNewAsset("https://example.com/a", "A");
        QCOMPARE(f.controller->assets()->get(0),
                 (QVariantMap{{"type", QVariant()}, {"path", "https://example.com/a"}, {"pathName", "A"}}));
        QStringList created;
        for (const QString &uid : kMembers) {
            QTRY_COMPARE(f.assetsOf(uid).size(), 1);
            const Document a = f.assetsOf(uid).first();
            QCOMPARE(a.fields.keys(), (QStringList{"type", "path", "pathName", "created"}));
            QVERIFY(a.value("type")->isNull());
            created.append(a.string("created"));
        }
        QCOMPARE(created, (QStringList{"1690000001", "1690000002", "1690000003"}));
    }

    void editKeepingTheLinkLeavesOneEntry()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        await(f.controller->runAddNewAsset("https://example.com", "Old"));
        await(f.controller->runDeleteProjectAsset("https://example.com"));
        // The deletions were issued without waiting: let them land before the edit, as the form does.
        for (const QString &uid : kMembers)
            QTRY_COMPARE(f.assetsOf(uid).size(), 0);
        f.controller->editAsset("https://example.com", "New");
        QCOMPARE(column(*f.controller->assets(), "pathName"), QStringList{"New"});
        for (const QString &uid : kMembers) {
            QTRY_COMPARE(f.assetsOf(uid).size(), 1);
            QCOMPARE(f.assetsOf(uid).first().string("pathName"), QStringLiteral("New"));
        }
    }

    // A new or edited asset shows where a reload of the list puts it: at the top, newest first.
    void assetTakesThePlaceAReloadGivesIt_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("added") << false;
        QTest::newRow("edited") << true;
    }
    void assetTakesThePlaceAReloadGivesIt()
    {
        QFETCH(bool, edit);
        ProjectFixture f;
        f.seedProject();
        for (const QString &uid : kMembers)
            for (const auto &[name, created] : {std::pair{"First", "1690000001"}, std::pair{"Second", "1690000002"}})
                await(
                    f.local->add(paths::assets(uid, kProject), {{"type", Value::null()},
                                                                {"path", QStringLiteral("https://example.com/") + name},
                                                                {"pathName", name},
                                                                {"created", created}}));
        f.open();
        QCOMPARE(column(*f.controller->assets(), "pathName"), (QStringList{"Second", "First"}));
        qint64 now = 1700000000000;
        f.controller->setClock([&] { return now += 1000; });
        if (edit) {
            await(f.controller->runDeleteProjectAsset("https://example.com/First"));
            for (const QString &uid : kMembers)
                QTRY_COMPARE(f.assetsOf(uid).size(), 1);
            await(f.controller->runEditAsset("https://example.com/First", "First again"));
        } else {
            await(f.controller->runAddNewAsset("https://example.com/new", "New"));
            await(f.controller->runAddNewAsset("https://example.com/newer", "Newer"));
        }
        const QStringList shown = column(*f.controller->assets(), "pathName");
        QCOMPARE(shown, (edit ? QStringList{"First again", "Second"} : QStringList{"Newer", "New", "Second", "First"}));
        await(f.controller->getProjectAssets());
        QCOMPARE(column(*f.controller->assets(), "pathName"), shown);
    }

    void deletingASharedLinkRemovesBoth()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        await(f.controller->runAddNewAsset("https://example.com", "One"));
        await(f.controller->runAddNewAsset("https://example.org", "Other"));
        await(f.controller->runAddNewAsset("https://example.com", "Two"));
        f.controller->deleteProjectAsset("https://example.com");
        QCOMPARE(column(*f.controller->assets(), "pathName"), QStringList{"Other"});
        for (const QString &uid : kMembers)
            QTRY_COMPARE(column(f.assetsOf(uid), "pathName"), QStringList{"Other"});
    }
};

// Shared files through the file chooser and the local workspace's file storage.
class TestSharedFiles : public QObject {
    Q_OBJECT
private slots:
    void cancellingTheChooserChangesNothing()
    {
        ProjectFixture f;
        f.seedProject();
        ScriptedDialogs dialogs;
        f.controller->setFileDialogs(&dialogs);
        f.open();
        f.store.clearCalls();
        await(f.controller->runAddNewCommentFile(QDateTime::currentDateTimeUtc(), "Ada"));
        QCOMPARE(f.controller->comments()->count(), 0);
        QVERIFY(!f.controller->isFileUploading() && !f.controller->isUploadFinishing());
        QVERIFY(f.store.calls().isEmpty());
        QVERIFY(f.snackBars.history().isEmpty());
    }

    void fileIsSharedWithEveryCopy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("progress");
        QTest::newRow("some bytes") << QByteArray(300000, 'x') << 100.0;
        QTest::newRow("zero bytes") << QByteArray() << 0.0; // no total: the progress stays
    }
    void fileIsSharedWithEveryCopy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, progress);
        ProjectFixture f;
        f.seedProject();
        LocalFiles files(f.workspace.path());
        ScriptedDialogs dialogs;
        dialogs.answers = {writeFile(f.workspace.file("report.pdf"), bytes)};
        f.controller->setFileDialogs(&dialogs);
        f.controller->setStorageStarter([&] { return &files; });
        f.open();
        QList<QString> flags;
        connect(f.controller.get(), &ProjectController::isFileUploadingChanged, this,
                [&] { flags.append(QStringLiteral("uploading %1").arg(f.controller->isFileUploading())); });
        connect(f.controller.get(), &ProjectController::isUploadFinishingChanged, this,
                [&] { flags.append(QStringLiteral("finishing %1").arg(f.controller->isUploadFinishing())); });
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(1690000000000, Qt::UTC);
        await(f.controller->runAddNewCommentFile(when, "Ada"));
        QCOMPARE(flags, (QStringList{"uploading 1", "uploading 0", "finishing 1", "finishing 0"}));
        QCOMPARE(f.controller->uploadProgress(), progress);
        QCOMPARE(f.controller->comments()->count(), 1);
        for (const QString &uid : kMembers) {
            const auto notes = f.commentsOf(uid);
            QCOMPARE(notes.size(), 1);
            QCOMPARE(notes.first().fields.keys(), (QStringList{"type", "comment", "username", "filename", "created"}));
            QCOMPARE(notes.first().string("type"), QStringLiteral("file"));
            QCOMPARE(notes.first().string("filename"), QStringLiteral("report.pdf"));
            QCOMPARE(readAddress(notes.first().string("comment")), bytes);
        }
        QVERIFY(f.snackBars.history().isEmpty());
    }

    // A file is shared under the name it has, whatever characters that name holds: the note
    // keeps the name, and the stored object (its name encoded) opens to the file's bytes.
    void aFileOfAnyNameIsShared_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("backslash") << "a\\b.txt";
        QTest::newRow("newline") << "a\nb.txt";
        QTest::newRow("tab") << "a\tb.txt";
        QTest::newRow("DEL") << "a\x7f.txt";
        QTest::newRow("percent") << "50%.txt";
    }
    void aFileOfAnyNameIsShared()
    {
        QFETCH(QString, name);
        ProjectFixture f;
        f.seedProject();
        LocalFiles files(f.workspace.path());
        ScriptedDialogs dialogs;
        QDir().mkpath(f.workspace.file("chosen"));
        dialogs.answers = {writeFile(f.workspace.file("chosen/" + name), "the bytes")};
        f.controller->setFileDialogs(&dialogs);
        f.controller->setStorageStarter([&] { return &files; });
        f.open();
        await(f.controller->runAddNewCommentFile(QDateTime::currentDateTimeUtc(), "Ada"));
        QVERIFY2(f.snackBars.history().isEmpty(), qPrintable(f.snacks(SnackBars::Error).join(", ")));
        QVERIFY(!f.controller->isFileUploading() && !f.controller->isUploadFinishing());
        for (const QString &uid : kMembers) {
            const auto notes = f.commentsOf(uid);
            QCOMPARE(notes.size(), 1);
            QCOMPARE(notes.first().string("filename"), name);
            const QString stored = QUrl(notes.first().string("comment")).toLocalFile();
            QCOMPARE(QFileInfo(stored).absolutePath().section('/', 0, -2), files.filesDir());
            QCOMPARE(readAddress(notes.first().string("comment")), QByteArray("the bytes"));
        }
    }

    // The same file name shared from two projects: both files stay, each note opens its own.
    void twoUploadsOfOneNameKeepBothFiles()
    {
        ProjectFixture f;
        f.seedProject();
        const QString other = QStringLiteral("other0000000000000001");
        const ProjectCopy copy{Project{other, "T", "S", "L", "C"}.toJson(), {{"ada", "Ada"}}, {}, {}, {}};
        await(ProjectCopies(*f.local).writeCopy("ada", other, copy));
        LocalFiles files(f.workspace.path());
        ScriptedDialogs dialogs;
        QDir().mkpath(f.workspace.file("a"));
        QDir().mkpath(f.workspace.file("b"));
        dialogs.answers = {writeFile(f.workspace.file("a/notes.txt"), "first"),
                           writeFile(f.workspace.file("b/notes.txt"), "second")};
        f.controller->setFileDialogs(&dialogs);
        f.controller->setStorageStarter([&] { return &files; });
        f.open();
        await(f.controller->runAddNewCommentFile(QDateTime::currentDateTimeUtc(), "Ada"));
        f.controller->updateProjectAndUserId(other, "ada");
        QTRY_COMPARE(f.controller->members()->count(), 1);
        await(f.controller->runAddNewCommentFile(QDateTime::currentDateTimeUtc(), "Ada"));

        const auto first = f.commentsOf("ada");
        const auto second = f.stored(paths::comments("ada", other));
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QCOMPARE(first.first().string("filename"), QStringLiteral("notes.txt"));
        QCOMPARE(second.first().string("filename"), QStringLiteral("notes.txt"));
        QCOMPARE(readAddress(first.first().string("comment")), QByteArray("first"));
        QCOMPARE(readAddress(second.first().string("comment")), QByteArray("second"));
    }

    void failedUploadClearsTheFlags()
    {
        ProjectFixture f;
        f.seedProject();
        ScriptedDialogs dialogs;
        dialogs.answers = {f.workspace.file("missing.txt")};
        LocalFiles files(f.workspace.path());
        f.controller->setFileDialogs(&dialogs);
        f.controller->setStorageStarter([&] { return &files; });
        f.open();
        await(f.controller->runAddNewCommentFile(QDateTime::currentDateTimeUtc(), "Ada"));
        QCOMPARE(f.snacks(SnackBars::Error), QStringList{"Something went wrong, Please try again"});
        QVERIFY(!f.controller->isFileUploading() && !f.controller->isUploadFinishing());
        QCOMPARE(f.controller->comments()->count(), 0);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestNotesWrites notes;
        status |= QTest::qExec(&notes, argc, argv);
    }
    {
        TestSharedFiles files;
        status |= QTest::qExec(&files, argc, argv);
    }
    return status;
}

#include "test_notes_writes.moc"
