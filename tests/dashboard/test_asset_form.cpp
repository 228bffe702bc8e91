// The asset forms' save rule against a store whose answers may come in another order than the
// calls: an edit replaces the asset in every copy, however the store orders its answers.
#include "backend/desktop/url_opener.h"
#include "controllers/dashboard/asset_form.h"
#include "support/project_fixture.h"

using namespace orbel;
using namespace orbel::test;
using namespace std::chrono_literals;

namespace {

// Each copy's assets as "name|link", sorted.
QStringList assetsIn(ProjectFixture &f, const QString &uid)
{
    QStringList out;
    for (const Document &asset : f.assetsOf(uid))
        out.append(asset.string("pathName") + "|" + asset.string("path"));
    out.sort();
    return out;
}

} // namespace

class TestAssetForm : public QObject {
    Q_OBJECT
private slots:
    // Queries answer only after the writes made after them: a new entry added before the old
    // link's deletion has run its queries would be found and deleted with the old one.
    void editReplacesTheAssetInEveryCopy_data()
    {
        QTest::addColumn<QString>("newPath");
        QTest::newRow("same link, new name") << "https://example.com/a";
        QTest::newRow("new link and name") << "https://example.com/b";
    }
    void editReplacesTheAssetInEveryCopy()
    {
        QFETCH(QString, newPath);
        ProjectFixture f;
        f.seedProject();
        f.open();
        await(f.controller->runAddNewAsset("https://example.com/other", "Other"));
        await(f.controller->runAddNewAsset("https://example.com/a", "Old"));
        f.store.delayWhen([](const QString &operation, const QString &) { return operation == "query" ? 100ms : 0ms; });

        AssetForm form;
        form.setProperty("editing", true);
        form.setProperty("currentPath", "https://example.com/a");
        form.setController(f.controller.get());
        await(form.runSave(" " + newPath + "\t", "  New name "));

        QCOMPARE(column(*f.controller->assets(), "pathName"), (QStringList{"New name", "Other"}));
        QCOMPARE(column(*f.controller->assets(), "path"), (QStringList{newPath, "https://example.com/other"}));
        const QStringList expected{"New name|" + newPath, "Other|https://example.com/other"};
        // The old entries' deletions were issued without waiting.
        for (const QString &uid : kMembers)
            QTRY_COMPARE(assetsIn(f, uid), expected);
        // Nothing lands later.
        QTest::qWait(300);
        for (const QString &uid : kMembers)
            QCOMPARE(assetsIn(f, uid), expected);
        QVERIFY(f.snackBars.history().isEmpty());
    }

    // The add form's link and name are trimmed; the asset goes to every copy.
    void addStoresTheTrimmedValues()
    {
        ProjectFixture f;
        f.seedProject();
        f.open();
        AssetForm form;
        form.setController(f.controller.get());
        await(form.runSave("\n https://example.org/drawings ", "   "));
        QCOMPARE(f.controller->assets()->get(0).value("path").toString(),
                 QStringLiteral("https://example.org/drawings"));
        for (const QString &uid : kMembers)
            QCOMPARE(assetsIn(f, uid), QStringList{"|https://example.org/drawings"});
    }

    // A link without a web scheme is saved as typed, and the form says it will not open.
    void linksThatWillNotOpenAreSaid_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warned");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("https") << "https://example.org/plans" << false;
        QTest::newRow("http, spaces around") << "  http://example.org  " << false;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << false;
        QTest::newRow("no scheme") << "example.org/plans" << true;
        QTest::newRow("another scheme") << "ftp://example.org/plans" << true;
        QTest::newRow("scheme without a host") << "https://" << true;
    }
    void linksThatWillNotOpenAreSaid()
    {
        QFETCH(QString, typed);
        QFETCH(bool, warned);
        AssetForm form;
        QCOMPARE(form.linkWarning(typed), warned ? AssetForm::kNotAWebAddress : QString());
        if (!warned || typed.trimmed().isEmpty())
            return;
        ProjectFixture f;
        f.seedProject();
        f.open();
        form.setController(f.controller.get());
        await(form.runSave(typed, QStringLiteral("Plans")));
        QCOMPARE(assetsIn(f, kMembers.at(1)), QStringList{"Plans|" + typed.trimmed()});
    }

    // Opening an asset: a web address goes to the browser; one that is not, or that the
    // system refuses, shows the error snack bar.
    void openingALink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("systemAccepts");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("error");
        QTest::newRow("web address") << "https://example.org/plans" << true << true << false;
        QTest::newRow("no scheme") << "example.org/plans" << true << false << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << true << false << true;
        QTest::newRow("refused by the system") << "https://example.org/plans" << false << true << true;
    }
    void openingALink()
    {
        QFETCH(QString, link);
        QFETCH(bool, systemAccepts);
        QFETCH(bool, handedOver);
        QFETCH(bool, error);
        ProjectFixture f;
        QList<QUrl> opened;
        f.controller->setLinkOpener(std::make_unique<UrlOpener>([&](const QUrl &url) {
            opened.append(url);
            return systemAccepts;
        }));
        f.controller->openAssetLink(link);
        QCOMPARE(opened, handedOver ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
        QCOMPARE(f.snacks(SnackBars::Error), error ? QStringList{ProjectController::kLinkNotOpened} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAssetForm)
#include "test_asset_form.moc"
