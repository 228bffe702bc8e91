#include "backend/desktop/downloader.h"
#include "backend/desktop/file_dialogs.h"
#include "controllers/dashboard/saved_file_name.h"
#include "controllers/dashboard/shared_file_saver.h"
#include "controllers/snack_bars.h"
#include "support/await.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace orbel::dashboard;
using orbel::test::await;
using orbel::test::readFile;
using orbel::test::writeFile;

namespace {

// Answers the save dialog with a fixed path (or a cancel) and records what it was offered.
class AnsweringDialogs : public orbel::FileDialogs {
public:
    std::optional<QString> answer;
    QStringList suggested;

    QCoro::Task<std::optional<QString>> chooseFileToOpen() override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFileToSave(QString suggestedName) override
    {
        suggested.append(suggestedName);
        co_return answer;
    }
};

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestSharedFileSaver : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_filesDir;
    QString m_saveDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_filesDir = m_dir.filePath("files");
        m_saveDir = m_dir.filePath("saved");
        QVERIFY(QDir().mkpath(m_filesDir));
    }
    void init()
    {
        QDir(m_saveDir).removeRecursively();
        QVERIFY(QDir().mkpath(m_saveDir));
    }

    void names_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("target");
        QTest::newRow("several dots") << "report.final.pdf"
                                      << "/home/a/report"
                                      << "report"
                                      << "/home/a/report.pdf";
        QTest::newRow("no dot: appended whole") << "README"
                                                << "/home/a/notes"
                                                << "README"
                                                << "/home/a/notes.README";
        QTest::newRow("typed extension kept") << "photo.png"
                                              << "/home/a/me.png"
                                              << "photo"
                                              << "/home/a/me.png.png";
        QTest::newRow("leading dot") << ".bashrc"
                                     << "/home/a/x"
                                     << ""
                                     << "/home/a/x.bashrc";
        QTest::newRow("trailing dot") << "odd."
                                      << "/home/a/x"
                                      << "odd"
                                      << "/home/a/x.";
        // A stored name is any member's text: its folders never reach the path written to.
        QTest::newRow("folders in the name") << "../../.ssh/keys.tar.gz"
                                             << "/home/a/x"
                                             << "keys"
                                             << "/home/a/x.gz";
        QTest::newRow("folder after the dot") << "a.b/../../etc/passwd"
                                              << "/home/a/x"
                                              << "passwd"
                                              << "/home/a/x.passwd";
        QTest::newRow("backslashes") << "dir\\sub\\plan.v2.txt"
                                     << "/home/a/x"
                                     << "plan"
                                     << "/home/a/x.txt";
    }
    void names()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QFETCH(QString, suggested);
        QFETCH(QString, target);
        QCOMPARE(suggestedFileName(stored), suggested);
        QCOMPARE(savedFilePath(chosen, stored), target);
    }

    void savesWithTheStoredExtension()
    {
        const QByteArray content = orbel::test::patterned(70000);
        writeFile(QDir(m_filesDir).filePath("report.final.pdf"), content);
        AnsweringDialogs dialogs;
        dialogs.answer = QDir(m_saveDir).filePath("report");
        orbel::Downloader downloader(m_filesDir);
        orbel::SnackBars snackBars;
        orbel::SharedFileSaver saver(dialogs, downloader, snackBars);
        QStringList saved;
        connect(&saver, &orbel::SharedFileSaver::saved, this, [&saved](const QString &p) { saved.append(p); });

        const QString address = QUrl::fromLocalFile(QDir(m_filesDir).filePath("report.final.pdf")).toString();
        await(saver.save(address, QStringLiteral("report.final.pdf")));

        QCOMPARE(dialogs.suggested, QStringList{"report"});
        const QString target = QDir(m_saveDir).filePath("report.pdf");
        QCOMPARE(saved, QStringList{target});
        QCOMPARE(readFile(target), content);
        QCOMPARE(entries(m_saveDir), QStringList{"report.pdf"});
        QVERIFY(snackBars.history().isEmpty());
        QVERIFY(!saver.isSaving());
    }

    void cancelDownloadsNothing()
    {
        AnsweringDialogs dialogs;
        orbel::Downloader downloader(m_filesDir);
        orbel::SnackBars snackBars;
        orbel::SharedFileSaver saver(dialogs, downloader, snackBars);
        // An address that would fail if it were fetched: a cancel must not even try.
        await(saver.save(QStringLiteral("ftp://example.invalid/a.txt"), QStringLiteral("a.txt")));
        QCOMPARE(dialogs.suggested.size(), 1);
        QVERIFY(entries(m_saveDir).isEmpty());
        QVERIFY(snackBars.history().isEmpty());
    }

    void failureShowsTheErrorAndLeavesNoFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("not a web address") << "ftp://example.invalid/a.txt";
        QTest::newRow("a local file outside the shared files") << QUrl::fromLocalFile("/etc/hostname").toString();
        QTest::newRow("a shared file that is gone") << "missing";
        QTest::newRow("nothing listens") << "http://127.0.0.1:9/a.txt";
    }
    void failureShowsTheErrorAndLeavesNoFile()
    {
        QFETCH(QString, address);
        if (address == QLatin1String("missing"))
            address = QUrl::fromLocalFile(QDir(m_filesDir).filePath("gone.txt")).toString();
        AnsweringDialogs dialogs;
        dialogs.answer = QDir(m_saveDir).filePath("a");
        orbel::Downloader downloader(m_filesDir);
        orbel::SnackBars snackBars;
        orbel::SharedFileSaver saver(dialogs, downloader, snackBars);
        await(saver.save(address, QStringLiteral("a.txt")));
        QVERIFY(entries(m_saveDir).isEmpty());
        QCOMPARE(snackBars.history().size(), 1);
        QCOMPARE(snackBars.history().first().kind, orbel::SnackBars::Error);
        QCOMPARE(snackBars.history().first().title, QStringLiteral("Something went wrong, Please try again"));
        QVERIFY(!saver.isSaving());
    }
};

QTEST_GUILESS_MAIN(TestSharedFileSaver)
#include "test_shared_file_saver.moc"
