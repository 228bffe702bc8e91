#include "backend/files/file_storage.h"
#include "backend/files/object_path.h"

#include <QTest>
#include <QUrl>

using orbel::FileError;

class TestObjectPath : public QObject {
    Q_OBJECT
private slots:
    void objectFileName_data()
    {
        QTest::addColumn<QString>("objectPath");
        QTest::addColumn<QString>("name"); // empty: refused

        QTest::newRow("plain name") << "files/a.txt"
                                    << "a.txt";
        QTest::newRow("several dots") << "files/report.final.pdf"
                                      << "report.final.pdf";
        QTest::newRow("no extension") << "files/Makefile"
                                      << "Makefile";
        QTest::newRow("spaces and symbols") << "files/my notes #1 (50%).txt"
                                            << "my notes #1 (50%).txt";
        QTest::newRow("dots inside a name") << "files/a..b"
                                            << "a..b";
        QTest::newRow("non-ASCII") << QString::fromUtf8("files/Übersicht – März.pdf")
                                   << QString::fromUtf8("Übersicht – März.pdf");
        QTest::newRow("parent then name") << "files/../x"
                                          << "";
        QTest::newRow("parent only") << "files/.."
                                     << "";
        QTest::newRow("current folder") << "files/."
                                        << "";
        QTest::newRow("sub folder") << "files/a/b"
                                    << "";
        QTest::newRow("trailing slash") << "files/a/"
                                        << "";
        QTest::newRow("empty name") << "files/"
                                    << "";
        QTest::newRow("backslash") << "files/a\\b"
                                   << "";
        QTest::newRow("backslash parent") << "files/..\\x"
                                          << "";
        QTest::newRow("other folder") << "other/a"
                                      << "";
        QTest::newRow("no folder") << "a.txt"
                                   << "";
        QTest::newRow("folder name differs in case") << "FILES/a.txt"
                                                     << "";
        QTest::newRow("leading slash") << "/files/a.txt"
                                       << "";
        QTest::newRow("empty path") << ""
                                    << "";
        QTest::newRow("NUL inside") << QStringLiteral("files/a") + QChar(0) + QStringLiteral("b") << "";
        QTest::newRow("newline") << "files/a\nb"
                                 << "";
        QTest::newRow("tab") << "files/a\tb"
                             << "";
        QTest::newRow("DEL") << "files/a\x7f"
                             << "";
    }
    void objectFileName()
    {
        QFETCH(QString, objectPath);
        QFETCH(QString, name);
        if (name.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FileError, orbel::objectFileName(objectPath));
            return;
        }
        QCOMPARE(orbel::objectFileName(objectPath), name);
        // Building the path back from the name gives the same object.
        QCOMPARE(orbel::objectPathFor(name), objectPath);
    }

    // One upload folder (a generated id) may sit between "files/" and the name.
    void uploadFolders_data()
    {
        QTest::addColumn<QString>("objectPath");
        QTest::addColumn<QString>("name"); // empty: refused
        const QString id = QStringLiteral("AbCdEfGhIjKlMnOp0123");
        QTest::newRow("upload folder") << "files/" + id + "/a.txt"
                                       << "a.txt";
        QTest::newRow("folder then parent") << "files/" + id + "/.."
                                            << "";
        QTest::newRow("folder then empty") << "files/" + id + "/"
                                           << "";
        QTest::newRow("two folders") << "files/" + id + "/" + id + "/a.txt"
                                     << "";
        QTest::newRow("folder too short") << "files/" + id.left(19) + "/a.txt"
                                          << "";
        QTest::newRow("folder not an id") << "files/AbCdEfGhIjKlMnOp012./a.txt"
                                          << "";
        QTest::newRow("parent as folder") << "files/../a.txt"
                                          << "";
    }
    void uploadFolders()
    {
        QFETCH(QString, objectPath);
        QFETCH(QString, name);
        if (name.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FileError, orbel::objectFileName(objectPath));
            return;
        }
        QCOMPARE(orbel::objectFileName(objectPath), name);
        const QString folder = objectPath.section(QLatin1Char('/'), 1, 1);
        QCOMPARE(orbel::objectRelativePath(objectPath), folder + "/" + name);
        QCOMPARE(orbel::uploadObjectPath(folder, name), objectPath);
        QVERIFY_THROWS_EXCEPTION(FileError, orbel::uploadObjectPath(folder, "../" + name));
    }

    // Whatever a file is called, sharing it gives an object of its own folder: what a base name
    // may not hold is percent-encoded, reversibly, and nothing else changes.
    void uploadsEncodeWhatANameCannotHold_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("objectName"); // empty: refused
        QTest::newRow("plain") << "report.pdf"
                               << "report.pdf";
        QTest::newRow("non-ASCII, spaces, symbols")
            << QString::fromUtf8("Übersicht – März #1 (v2).pdf") << QString::fromUtf8("Übersicht – März #1 (v2).pdf");
        QTest::newRow("backslash") << "a\\b.txt"
                                   << "a%5Cb.txt";
        QTest::newRow("backslash parent") << "..\\x"
                                          << "..%5Cx";
        QTest::newRow("newline") << "a\nb.txt"
                                 << "a%0Ab.txt";
        QTest::newRow("carriage return") << "a\rb.txt"
                                         << "a%0Db.txt";
        QTest::newRow("tab") << "a\tb.txt"
                             << "a%09b.txt";
        QTest::newRow("DEL") << "a\x7f.txt"
                             << "a%7F.txt";
        QTest::newRow("C1 control") << QString::fromUtf16(u"a\u0085.txt") << "a%C2%85.txt";
        QTest::newRow("percent") << "50%.txt"
                                 << "50%25.txt";
        QTest::newRow("looks encoded already") << "a%5Cb.txt"
                                               << "a%255Cb.txt";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("current folder") << "."
                                        << "";
        QTest::newRow("parent folder") << ".."
                                       << "";
        QTest::newRow("with folder") << "a/b.txt"
                                     << "";
    }
    void uploadsEncodeWhatANameCannotHold()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, objectName);
        const QString folder = QStringLiteral("AbCdEfGhIjKlMnOp0123");
        if (objectName.isEmpty()) {
            try {
                orbel::uploadObjectPath(folder, fileName);
                QFAIL("a name that no file has was shared");
            } catch (const FileError &e) {
                QVERIFY2(e.message().contains("\"" + fileName + "\""), qPrintable(e.message()));
            }
            return;
        }
        QString objectPath;
        try {
            objectPath = orbel::uploadObjectPath(folder, fileName);
        } catch (const FileError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(objectPath, "files/" + folder + "/" + objectName);
        QCOMPARE(orbel::objectRelativePath(objectPath), folder + "/" + objectName);
        QCOMPARE(orbel::objectFileName(objectPath), objectName);
        QCOMPARE(QUrl::fromPercentEncoding(objectName.toUtf8()), fileName);
    }

    void objectPathForRefusesWhatCannotBeABaseName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("parent") << "..";
        QTest::newRow("with folder") << "a/b.txt";
        QTest::newRow("windows folder") << "a\\b.txt";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("carriage return") << "a\rb";
    }
    void objectPathForRefusesWhatCannotBeABaseName()
    {
        QFETCH(QString, name);
        QVERIFY(!orbel::isValidObjectFileName(name));
        QVERIFY_THROWS_EXCEPTION(FileError, orbel::objectPathFor(name));
    }

    void refusalHasReadableMessage()
    {
        try {
            orbel::objectFileName(QStringLiteral("other/a"));
            QFAIL("no error");
        } catch (const FileError &e) {
            QVERIFY(e.message().contains(QLatin1String("files/")));
        }
    }
};

QTEST_GUILESS_MAIN(TestObjectPath)
#include "test_object_path.moc"
