// The asset forms' save rule against a store whose answers may come in another order than the
// calls: an edit replaces the asset in every copy, however the store orders its answers.
#include "controllers/dashboard/asset_form.h"
#include "dashboard/project_fixture.h"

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
        await(form.runSave("\n https://example.org/specs ", "   "));
        QCOMPARE(f.controller->assets()->get(0).value("path").toString(), QStringLiteral("https://example.org/specs"));
        for (const QString &uid : kMembers)
            QCOMPARE(assetsIn(f, uid), QStringList{"|https://example.org/specs"});
    }
};

QTEST_GUILESS_MAIN(TestAssetForm)
#include "test_asset_form.moc"
