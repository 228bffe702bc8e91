#include "backend/desktop/quick_file_dialogs.h"
#include "backend/files/file_storage.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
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

    QObject *openDialog() { return m_window.findChild<QObject *>(QuickFileDialogs::kDialogObjectName); }

    // The dialog drawn in the window (no native dialog under the offscreen platform).
    QObject *drawnDialog()
    {
        const auto objects = m_window.findChildren<QObject *>();
        for (QObject *o : objects) {
            if (o->inherits("QQuickFileDialogImpl"))
                return o;
        }
        return nullptr;
    }

    // Picks `path` in the drawn dialog and presses its accept button.
    bool chooseAsUser(const QString &path)
    {
        QObject *drawn = drawnDialog();
        if (!drawn)
            return false;
        drawn->setProperty("selectedFile", QUrl::fromLocalFile(path));
        return QMetaObject::invokeMethod(drawn, "accept");
    }

private slots:
    void initTestCase()
    {
        m_window.resize(800, 600);
        m_window.show();
        QVERIFY(m_dir.isValid());
        QFile f(m_dir.filePath(QStringLiteral("chosen.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void cleanup()
    {
        // A dialog left open by a failed check must not answer for the next test.
        delete openDialog();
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
        QTRY_VERIFY(!openDialog()); // the dialog goes away after answering
    }

    void openDialogNeverGivesAMissingFile()
    {
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToOpen(), outcome);
        QVERIFY(chooseAsUser(m_dir.filePath(QStringLiteral("gone.txt"))));
        QTest::qWait(50);
        QVERIFY(!outcome->done); // still asking
        QVERIFY(QMetaObject::invokeMethod(openDialog(), "reject"));
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->path);
    }

    void saveDialogSuggestsName()
    {
        QuickFileDialogs dialogs(&m_engine, [this] { return &m_window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToSave(QStringLiteral("report")), outcome);

        QObject *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("fileMode").toInt(), 2);
        QCOMPARE(dialog->property("title").toString(), QString());
        QCOMPARE(dialog->property("selectedFile").toUrl().fileName(), QStringLiteral("report"));

        const QString target = m_dir.filePath(QStringLiteral("new-name"));
        QVERIFY(chooseAsUser(target));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->path, std::optional<QString>(target));
    }

    void closedWindowCancels()
    {
        auto *window = new QQuickWindow;
        window->show();
        QuickFileDialogs dialogs(&m_engine, [window] { return window; });
        auto outcome = std::make_shared<Outcome>();
        auto request = collect(dialogs.chooseFileToSave(QStringLiteral("x")), outcome);
        QVERIFY(window->findChild<QObject *>(QuickFileDialogs::kDialogObjectName));
        delete window;
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->path);
        QVERIFY(outcome->error.isEmpty());
    }
};

QTEST_MAIN(TestQuickFileDialogs)
#include "test_quick_file_dialogs.moc"
