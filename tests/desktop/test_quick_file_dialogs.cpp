#include "backend/desktop/quick_file_dialogs.h"
#include "backend/files/file_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using orbel::QuickFileDialogs;

namespace {

// The outcome of one dialog request, filled in when the request completes.
struct Outcome {
    bool done = false;
    std::optional<QString> path;
    QString error;
};

// Shared with the request, which may finish after the test that started it.
QCoro::Task<> collect(QCoro::Task<std::optional<QString>> request, std::shared_ptr<Outcome> outcome)
{
    try {
        outcome->path = co_await request;
    } catch (const orbel::FileError &e) {
        outcome->error = e.message();
    }
    outcome->done = true;
}

} // namespace

class TestQuickFileDialogs : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    QQuickWindow m_window;
    QTemporaryDir m_dir;
    QString m_downloads; // the user's Downloads folder for these tests

    QObject *openDialog() { return m_window.findChild<QObject *>(QuickFileDialogs::kOpenDialogName); }
    QObject *saveDialog() { return m_window.findChild<QObject *>(QuickFileDialogs::kSaveDialogName); }

    QList<QObject *> drawnDialogs()
    {
        QList<QObject *> found;
        for (QObject *o : m_window.findChildren<QObject *>()) {
            if (o->inherits("QQuickFileDialogImpl"))
                found.append(o);
        }
        return found;
    }

    // The dialog drawn in the window that is showing (no native dialog under the offscreen platform).
    QObject *drawnDialog()
    {
        for (QObject *o : drawnDialogs()) {
            if (o->property("visible").toBool())
                return o;
        }
        return nullptr;
    }

    // Picks `path` in the drawn dialog (clicking a file, or going to its folder and typing its
    // name when saving) and presses the accept button.
    bool chooseAsUser(const QString &path, bool typeName = false)
    {
        QObject *drawn = drawnDialog();
        if (!drawn)
            return false;
        if (typeName) {
            const QFileInfo info(path);
            drawn->setProperty("currentFolder", QUrl::fromLocalFile(info.path()));
            drawn->setProperty("fileName", info.fileName());
        } else {
            drawn->setProperty("selectedFile", QUrl::fromLocalFile(path));
        }
        return QMetaObject::invokeMethod(drawn, "accept");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A home of its own, with the usual Downloads folder and no user-dirs settings.
        const QString home = m_dir.filePath(QStringLiteral("home"));
        m_downloads = QDir(home).filePath(QStringLiteral("Downloads"));
        QVERIFY(QDir().mkpath(m_downloads));
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral(".config")).toUtf8());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), m_downloads);
        m_window.resize(800, 600);
        m_window.show();
        QFile f(m_dir.filePath(QStringLiteral("chosen.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void openDialogAnswers_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the temp folder; "" = cancel
        QTest::addColumn<bool>("givesPath");
        QTest::newRow("existing file") << "chosen.txt" << true;
        QTest::newRow("cancelled") << "" << false;
    }
    void openDialogAnswers()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, givesPath);
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToOpen(), outcome);

        QObject *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("File Picker"));
        QCOMPARE(dialog->property("nameFilters").toStringList(), QStringList{QStringLiteral("All Files (*)")});
        QCOMPARE(dialog->property("fileMode").toInt(), 0);
        QVERIFY(dialog->property("visible").toBool());
        QVERIFY(!outcome->done);

        const QString path = m_dir.filePath(chosen);
        if (chosen.isEmpty())
            QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        else
            QVERIFY(chooseAsUser(path));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->error.isEmpty(), qPrintable(outcome->error));
        QCOMPARE(outcome->path.has_value(), givesPath);
        if (givesPath)
            QCOMPARE(*outcome->path, path);
        QTRY_VERIFY(!dialog->property("visible").toBool()); // the dialog goes away after answering
        QVERIFY(!drawnDialog());
    }

    void repeatedRequestsReuseOneDialog()
    {
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        const auto before = drawnDialogs().size();
        for (int i = 0; i < 3; ++i) {
            for (const bool save : {false, true}) {
                auto outcome = std::make_shared<Outcome>();
                auto request =
                    collect(save ? dialogs.chooseFileToSave(QStringLiteral("a")) : dialogs.chooseFileToOpen(), outcome);
                QObject *dialog = save ? saveDialog() : openDialog();
                QVERIFY(dialog);
                QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
                QTRY_VERIFY(outcome->done);
                QVERIFY(!outcome->path);
            }
        }
        // One item for opening and one for saving, however often they are asked.
        QCOMPARE(m_window.findChildren<QObject *>(QuickFileDialogs::kOpenDialogName).size(), 1);
        QCOMPARE(m_window.findChildren<QObject *>(QuickFileDialogs::kSaveDialogName).size(), 1);
        QVERIFY(drawnDialogs().size() <= before + 2);
    }

    void secondRequestWhileAskingFails()
    {
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        auto first = std::make_shared<Outcome>();
        auto second = std::make_shared<Outcome>();
        auto a = collect(dialogs.chooseFileToOpen(), first);
        auto b = collect(dialogs.chooseFileToOpen(), second);
        QTRY_VERIFY(second->done);
        QVERIFY(!second->error.isEmpty());
        QVERIFY(!first->done); // the first one is still asking
        QVERIFY(chooseAsUser(m_dir.filePath(QStringLiteral("chosen.txt"))));
        QTRY_VERIFY(first->done);
        QCOMPARE(first->path, std::optional<QString>(m_dir.filePath(QStringLiteral("chosen.txt"))));
    }

    void saveDialogSuggestsName()
    {
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToSave(QStringLiteral("report")), outcome);

        QObject *dialog = saveDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("fileMode").toInt(), 2);
        QCOMPARE(dialog->property("title").toString(), QString());
        QCOMPARE(dialog->property("selectedFile").toUrl().fileName(), QStringLiteral("report"));
        QVERIFY(drawnDialog());
        QCOMPARE(drawnDialog()->property("fileName").toString(), QStringLiteral("report"));

        const QString target = m_dir.filePath(QStringLiteral("new-name"));
        QVERIFY(chooseAsUser(target, true));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->path, std::optional<QString>(target));
    }

    // The dialog opens in the Downloads folder whatever name it is given; a name that is no file
    // name of its own never makes the folder itself (or another one) the file offered.
    void saveDialogOpensInDownloads_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("offered"); // the name in the dialog's name field
        QTest::newRow("a name") << "report"
                                << "report";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("current folder") << "."
                                        << "";
        QTest::newRow("parent folder") << ".."
                                       << "";
        QTest::newRow("a folder in the name") << "a/b"
                                              << "";
    }
    void saveDialogOpensInDownloads()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, offered);
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToSave(suggested), outcome);

        QObject *dialog = saveDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(drawnDialog());
        QCOMPARE(drawnDialog()->property("currentFolder").toUrl(), QUrl::fromLocalFile(m_downloads));
        QCOMPARE(drawnDialog()->property("fileName").toString(), offered);
        // Pressing save at once gives the name offered in that folder; with no name there is
        // nothing to save to yet, so the user types one.
        if (offered.isEmpty())
            drawnDialog()->setProperty("fileName", QStringLiteral("typed"));
        QVERIFY(QMetaObject::invokeMethod(drawnDialog(), "accept"));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->error.isEmpty(), qPrintable(outcome->error));
        QCOMPARE(outcome->path, std::optional<QString>(
                                    QDir(m_downloads).filePath(offered.isEmpty() ? QStringLiteral("typed") : offered)));
    }

    void closedWindowCancels()
    {
        auto *window = new QQuickWindow;
        window->show();
        QuickFileDialogs dialogs(&m_engine, [window] { return window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToSave(QStringLiteral("x")), outcome);
        QVERIFY(window->findChild<QObject *>(QuickFileDialogs::kSaveDialogName));
        delete window;
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->path);
        QVERIFY(outcome->error.isEmpty());
    }
};

QTEST_MAIN(TestQuickFileDialogs)
#include "test_quick_file_dialogs.moc"
