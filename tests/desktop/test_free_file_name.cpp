#include "backend/desktop/free_file_name.h"
#include "backend/files/file_storage.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using orbel::FileError;
using orbel::test::readFile;
using orbel::test::writeFile;

class TestFreeFileName : public QObject {
    Q_OBJECT
private slots:
    void numberedNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("first is the path") << "/d/report.pdf" << 1 << "/d/report.pdf";
        QTest::newRow("before the extension") << "/d/report.pdf" << 2 << "/d/report (2).pdf";
        QTest::newRow("last extension only") << "/d/a.tar.gz" << 3 << "/d/a.tar (3).gz";
        QTest::newRow("no extension") << "/d/report" << 2 << "/d/report (2)";
        QTest::newRow("hidden file") << "/d/.bashrc" << 2 << "/d/.bashrc (2)";
        QTest::newRow("hidden file with an extension") << "/d/.config.json" << 2 << "/d/.config (2).json";
        QTest::newRow("dot in the folder only") << "/d.x/report" << 2 << "/d.x/report (2)";
        QTest::newRow("empty extension") << "/d/x." << 2 << "/d/x (2).";
    }
    void numberedNames()
    {
        QFETCH(QString, path);
        QFETCH(int, n);
        QFETCH(QString, numbered);
        QCOMPARE(orbel::numberedFilePath(path, n), numbered);
    }

    // What stands at a name, whether a file, a folder, a link to another file or a link to
    // nothing, keeps it: the new file goes to the next name nothing stands at.
    void takesTheFirstFreeName_data()
    {
        QTest::addColumn<QStringList>("present"); // "name/" a folder, "name@" a link, "name!" a dangling link
        QTest::addColumn<QString>("created");
        QTest::newRow("free") << QStringList{} << "r.pdf";
        QTest::newRow("a file") << QStringList{"r.pdf"} << "r (2).pdf";
        QTest::newRow("a folder") << QStringList{"r.pdf/"} << "r (2).pdf";
        QTest::newRow("a link") << QStringList{"r.pdf@"} << "r (2).pdf";
        QTest::newRow("a dangling link") << QStringList{"r.pdf!"} << "r (2).pdf";
        QTest::newRow("a gap in the numbers") << QStringList{"r.pdf", "r (2).pdf", "r (4).pdf"} << "r (3).pdf";
    }
    void takesTheFirstFreeName()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, created);
        QTemporaryDir dir;
        QTemporaryDir other;
        const QString target = other.filePath("target");
        writeFile(target, "kept");
        const QDir d(dir.path());
        for (QString name : present) {
            const QChar kind = name.back();
            if (kind == '/' || kind == '@' || kind == '!')
                name.chop(1);
            if (kind == '/')
                QVERIFY(d.mkdir(name));
            else if (kind == '@')
                QVERIFY(QFile::link(target, d.filePath(name)));
            else if (kind == '!')
                QVERIFY(QFile::link(other.filePath("nothing"), d.filePath(name)));
            else
                writeFile(d.filePath(name), "kept");
        }
        QCOMPARE(orbel::createFreeFile(d.filePath("r.pdf")), d.filePath(created));
        QCOMPARE(QFileInfo(d.filePath(created)).size(), 0);
        QCOMPARE(readFile(target), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(other.filePath("nothing")));
        QCOMPARE(d.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), present.size() + 1);
    }

    void aFolderThatCannotBeWrittenFails()
    {
        QTemporaryDir dir;
        try {
            orbel::createFreeFile(dir.filePath("missing/r.pdf"));
            QFAIL("a file was made in a missing folder");
        } catch (const FileError &e) {
            QVERIFY2(e.message().startsWith("r.pdf cannot be written"), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestFreeFileName)
#include "test_free_file_name.moc"
