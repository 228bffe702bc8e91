#include "backend/desktop/downloader.h"
#include "backend/desktop/file_dialogs.h"
#include "controllers/dashboard/saved_file_name.h"
#include "controllers/dashboard/shared_file_saver.h"
#include "controllers/snack_bars.h"
#include "support/await.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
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
        // A copy: co_return of a member moves from it, and the next request would get an empty path.
        std::optional<QString> given = answer;
        co_return given;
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
        // A suggested name is never empty: the dialog would take its folder for the file.
        QTest::newRow("leading dot") << ".bashrc"
                                     << "/home/a/x"
                                     << "bashrc"
                                     << "/home/a/x.bashrc";
        QTest::newRow("leading dots, then an extension") << "..config.tar"
                                                         << "/home/a/x"
                                                         << "config"
                                                         << "/home/a/x.tar";
        QTest::newRow("only dots") << ".."
                                   << "/home/a/x"
                                   << "download"
                                   << "/home/a/x.";
        QTest::newRow("ends in a folder separator") << "a.b/"
                                                    << "/home/a/x"
                                                    << "download"
                                                    << "/home/a/x.";
        QTest::newRow("empty") << ""
                               << "/home/a/x"
                               << "download"
                               << "/home/a/x.";
        // Controls and direction formatting reach neither the dialog nor the file written.
        QTest::newRow("newline, tab, DEL, a C1 control")
            << QString::fromUtf16(u"re\nport\t.pd\u007F\u009Bf") << "/home/a/x"
            << "report"
            << "/home/a/x.pdf";
        QTest::newRow("a newline before the first dot") << "\n.txt"
                                                        << "/home/a/x"
                                                        << "txt"
                                                        << "/home/a/x.txt";
        QTest::newRow("right-to-left override") << QString::fromUtf16(u"invoice\u202Efdp.exe") << "/home/a/x"
                                                << "invoicefdp"
                                                << "/home/a/x.exe";
        QTest::newRow("override in the extension") << QString::fromUtf16(u"photo.\u202Egnp") << "/home/a/x"
                                                   << "photo"
                                                   << "/home/a/x.gnp";
        QTest::newRow("isolates, marks, line separator")
            << QString::fromUtf16(u"\u2066a\u2069\u200Fb\u2028c\u061C.txt") << "/home/a/x"
            << "abc"
            << "/home/a/x.txt";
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

    // The dialog confirmed the chosen path, never the one with the extension added: whatever is
    // there stays as it was, and the file is saved beside it under the next free name.
    void neverReplacesWhatTheDialogDidNotAsk_data()
    {
        QTest::addColumn<QStringList>("present"); // in the save folder before; "name/" a folder, "name@" a link
        QTest::addColumn<QString>("written");
        QTest::newRow("nothing there") << QStringList{} << "report.pdf";
        QTest::newRow("a file of that name") << QStringList{"report.pdf"} << "report (2).pdf";
        QTest::newRow("that name and the next")
            << QStringList{"report.pdf", "report (2).pdf", "report (4).pdf"} << "report (3).pdf";
        QTest::newRow("a folder of that name") << QStringList{"report.pdf/"} << "report (2).pdf";
        QTest::newRow("a link to another file") << QStringList{"report.pdf@"} << "report (2).pdf";
        QTest::newRow("the chosen path itself, confirmed") << QStringList{"report"} << "report.pdf";
    }
    void neverReplacesWhatTheDialogDidNotAsk()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, written);
        const QByteArray content = orbel::test::patterned(3000);
        writeFile(QDir(m_filesDir).filePath("report.final.pdf"), content);
        const QDir save(m_saveDir);
        const QString elsewhere = m_dir.filePath("elsewhere.pdf");
        writeFile(elsewhere, "not to be touched");
        QStringList before;
        for (QString name : present) {
            if (name.endsWith('/')) {
                name.chop(1);
                QVERIFY(save.mkdir(name));
            } else if (name.endsWith('@')) {
                name.chop(1);
                QVERIFY(QFile::link(elsewhere, save.filePath(name)));
            } else {
                writeFile(save.filePath(name), "kept: " + name.toUtf8());
            }
            before.append(name);
        }
        AnsweringDialogs dialogs;
        dialogs.answer = save.filePath("report");
        orbel::Downloader downloader(m_filesDir);
        orbel::SnackBars snackBars;
        orbel::SharedFileSaver saver(dialogs, downloader, snackBars);
        QStringList saved;
        connect(&saver, &orbel::SharedFileSaver::saved, this, [&saved](const QString &p) { saved.append(p); });

        const QString address = QUrl::fromLocalFile(QDir(m_filesDir).filePath("report.final.pdf")).toString();
        await(saver.save(address, QStringLiteral("report.final.pdf")));

        QCOMPARE(saved, QStringList{save.filePath(written)});
        QCOMPARE(readFile(save.filePath(written)), content);
        QStringList expected = before + QStringList{written};
        expected.sort();
        QCOMPARE(entries(m_saveDir), expected);
        for (const QString &name : before) {
            if (QFileInfo(save.filePath(name)).isFile() && !QFileInfo(save.filePath(name)).isSymLink())
                QCOMPARE(readFile(save.filePath(name)), "kept: " + name.toUtf8());
        }
        QCOMPARE(readFile(elsewhere), QByteArray("not to be touched"));
        QVERIFY(snackBars.history().isEmpty());
    }

    // Two saves to one name at the same time each get a name of their own: a name is taken by
    // creating the file, not by looking whether it is there.
    void savesAtOnceTakeNamesOfTheirOwn()
    {
        const QByteArray first = orbel::test::patterned(5 << 20);
        const QByteArray second = first.mid(1) + "!";
        writeFile(QDir(m_filesDir).filePath("one.pdf"), first);
        writeFile(QDir(m_filesDir).filePath("two.pdf"), second);
        AnsweringDialogs dialogs;
        dialogs.answer = QDir(m_saveDir).filePath("report");
        orbel::Downloader downloader(m_filesDir);
        orbel::SnackBars snackBars;
        orbel::SharedFileSaver saver(dialogs, downloader, snackBars);
        QStringList saved;
        connect(&saver, &orbel::SharedFileSaver::saved, this, [&saved](const QString &p) { saved.append(p); });

        const auto address = [this](const char *name) {
            return QUrl::fromLocalFile(QDir(m_filesDir).filePath(name)).toString();
        };
        QCoro::Task<> a = saver.save(address("one.pdf"), QStringLiteral("one.pdf"));
        QCoro::Task<> b = saver.save(address("two.pdf"), QStringLiteral("two.pdf"));
        await(std::move(a));
        await(std::move(b));

        QCOMPARE(entries(m_saveDir), (QStringList{"report (2).pdf", "report.pdf"}));
        QCOMPARE(saved.size(), 2);
        QCOMPARE(readFile(QDir(m_saveDir).filePath("report.pdf")), first);
        QCOMPARE(readFile(QDir(m_saveDir).filePath("report (2).pdf")), second);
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
