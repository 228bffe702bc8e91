#include "controllers/projects/project_entries_model.h"

#include <QSignalSpy>
#include <QTest>

using orbel::Document;
using orbel::Fields;
using orbel::ProjectEntriesModel;
using orbel::StoredEntriesModel;

namespace {

Document entry(const QString &id, Fields fields)
{
    return {id, QStringLiteral("users/me/projects/") + id, std::move(fields)};
}
Document project(int i)
{
    const QString id = QStringLiteral("p%1").arg(i);
    return entry(id, {{"projectId", id}, {"title", QStringLiteral("Project %1").arg(i)}});
}

QStringList titles(const ProjectEntriesModel &model)
{
    QStringList out;
    for (const auto &e : model.entries())
        out.append(e.title);
    return out;
}

} // namespace

class TestProjectEntriesModel : public QObject {
    Q_OBJECT
private slots:
    void showable_data()
    {
        QTest::addColumn<Document>("document");
        QTest::addColumn<bool>("shown");
        QTest::newRow("title and id") << entry("a", {{"projectId", "a"}, {"title", "A"}}) << true;
        QTest::newRow("empty title") << entry("a", {{"projectId", "a"}, {"title", ""}}) << true;
        QTest::newRow("no title") << entry("a", {{"projectId", "a"}}) << false;
        QTest::newRow("title not a string") << entry("a", {{"projectId", "a"}, {"title", 3}}) << false;
        QTest::newRow("no project id") << entry("a", {{"title", "A"}}) << false;
        QTest::newRow("empty project id, before creation finished")
            << entry("a", {{"projectId", ""}, {"title", "A"}}) << false;
        QTest::newRow("project id null") << entry("a", {{"projectId", orbel::Value()}, {"title", "A"}}) << false;
    }
    void showable()
    {
        QFETCH(Document, document);
        QFETCH(bool, shown);
        QCOMPARE(ProjectEntriesModel::showable(document), shown);
    }

    // Entries arriving one at a time grow the list at its end, up to the limit.
    void followsTheSourceWithinTheLimit()
    {
        StoredEntriesModel source;
        ProjectEntriesModel model;
        model.setSource(&source);
        model.setLimit(2);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        source.append(project(1));
        source.append(entry("bad", {{"title", "No id"}}));
        source.append(project(2));
        source.append(project(3));
        QCOMPARE(titles(model), (QStringList{"Project 1", "Project 2"}));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(reset.count(), 0);

        model.setLimit(5);
        QCOMPARE(titles(model), (QStringList{"Project 1", "Project 2", "Project 3"}));
        model.setLimit(-1);
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.get(2).value("projectId").toString(), QStringLiteral("p3"));
        QVERIFY(model.get(3).isEmpty());

        source.clear();
        QCOMPARE(model.count(), 0);
    }

    void aSourceThatGoesLeavesNothing()
    {
        auto source = std::make_unique<StoredEntriesModel>();
        source->append(project(1));
        ProjectEntriesModel model;
        model.setSource(source.get());
        QCOMPARE(model.count(), 1);
        source.reset();
        QCOMPARE(model.count(), 0);
    }
};

QTEST_APPLESS_MAIN(TestProjectEntriesModel)
#include "test_project_entries_model.moc"
