#include "controllers/dashboard/board_filter.h"
#include "controllers/dashboard/board_filter_model.h"
#include "model/task.h"

#include <QSignalSpy>
#include <QTest>

using namespace orbel;
using namespace orbel::dashboard;

namespace {

Fields task(const QString &title, const QString &description = {}, const QString &phase = {}, const QString &pilot = {},
            const QString &copilot = {})
{
    return {{"taskTitle", title}, {"phase", phase},     {"taskDescription", description},
            {"pilot", pilot},     {"copilot", copilot}, {"status", "todo"}};
}

QStringList shownTitles(const BoardFilterModel &model)
{
    QStringList titles;
    // Through the role the cards read, which the proxy passes on from its list.
    const int title = model.roleNames().key("taskTitle", -1);
    for (int row = 0; row < model.rowCount(); ++row)
        titles.append(model.data(model.index(row, 0), title).toString());
    return titles;
}

} // namespace

class TestBoardFilter : public QObject {
    Q_OBJECT
private slots:
    void matching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("empty shows all") << "" << true;
        QTest::newRow("only spaces shows all") << "   \t " << true;
        QTest::newRow("word of the title") << "lens" << true;
        QTest::newRow("word of the description") << "mounts" << true;
        QTest::newRow("word of the phase") << "optical" << true;
        QTest::newRow("part of a word") << "ptic" << true;
        QTest::newRow("case ignored") << "LENS" << true;
        QTest::newRow("accent on the term ignored") << "émile" << true;
        QTest::newRow("accent on the task ignored") << "angstrom" << true;
        QTest::newRow("accent on the term ignored inside a word") << "naïve" << true;
        QTest::newRow("decomposed accent on the term") << QStringLiteral("cafe\u0301") << true;
        QTest::newRow("compatibility form (ligature)") << QStringLiteral("\uFB01nal") << true;
        QTest::newRow("word not there") << "gearbox" << false;
        QTest::newRow("two words, both there") << "lens mounts" << true;
        QTest::newRow("two words, one missing") << "lens gearbox" << false;
        QTest::newRow("no match across two texts") << "grindalign" << false;
        QTest::newRow("no match across title and description") << "cafealign" << false;
        QTest::newRow("no match across description and phase") << "checkoptical" << false;
        QTest::newRow("no match across pilot and co-pilot") << "@lovelacebob" << false;
        QTest::newRow("pilot by @name") << "@ada" << true;
        QTest::newRow("co-pilot by @name") << "@bob" << true;
        QTest::newRow("part of a member's name") << "@lovel" << true;
        QTest::newRow("@name in capitals") << "@ADA" << true;
        QTest::newRow("@name of nobody on the task") << "@carol" << false;
        QTest::newRow("@ means a member, not a word") << "@lens" << false;
        QTest::newRow("a name is not a word of the texts") << "ada" << false;
        QTest::newRow("lone @ narrows nothing") << "@" << true;
        QTest::newRow("word and name") << "lens @bob" << true;
        QTest::newRow("word and a name not there") << "lens @carol" << false;
        QTest::newRow("two names, pilot and co-pilot") << "@ada @bob" << true;
    }
    // Each filter against a task with accented texts, folded once into copies, and against the
    // same task in plain ASCII, whose stored texts are compared as they are.
    void matching()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const Fields accented =
            task("Grind the lens for Émile's café", "Align the mounts at the Ångström bench; a naive final check",
                 "Optical Design", "@Ada Lovelace", "@Bob Ray");
        const Fields plain =
            task("Grind the LENS for Emile's cafe", "Align the Mounts at the Angstrom bench; a naive final check",
                 "Optical Design", "@Ada Lovelace", "@Bob Ray");
        const BoardFilter filter = parseBoardFilter(typed);
        QCOMPARE(taskMatches(filter, filterableTask(accented)), matches);
        QCOMPARE(taskMatches(filter, filterableTask(plain)), matches);
    }

    // A task in plain ASCII keeps its stored texts, not folded copies of them; any other
    // character anywhere in its texts makes it fold them all.
    void plainTasksKeepTheirTexts()
    {
        const Fields plain = task("Lens", "Check it", "3D Design", "@Ada", "@Bob");
        const FilterableTask kept = filterableTask(plain);
        QCOMPARE(kept.form, FilterableTask::Form::Plain);
        QVERIFY(kept.words.isSharedWith(*plain.find("taskTitle")->ifString()));
        QVERIFY(kept.description.isSharedWith(*plain.find("taskDescription")->ifString()));
        QVERIFY(kept.pilot.isSharedWith(*plain.find("pilot")->ifString()));

        const FilterableTask folded = filterableTask(task("Lens", "Check it", "3D Design", "@Ada", "@Zoë"));
        QCOMPARE(folded.form, FilterableTask::Form::Folded);
        QCOMPARE(folded.words, QStringLiteral("lens\ncheck it\n3d design"));
        QCOMPARE(folded.copilot, QStringLiteral("zoe"));
        QVERIFY(taskMatches(parseBoardFilter("@ada 3d"), folded));
    }

    void accentedMemberName()
    {
        const FilterableTask zoe = filterableTask(task("Polish", {}, {}, "@Zoë Ångström", ""));
        QVERIFY(taskMatches(parseBoardFilter("@zoe"), zoe));
        QVERIFY(taskMatches(parseBoardFilter("@ANGSTROM"), zoe));
        QVERIFY(!taskMatches(parseBoardFilter("@zoey"), zoe));
    }

    void oddStoredValues()
    {
        // A task whose texts are missing or of another kind filters like one with empty texts.
        const Fields odd{{"taskTitle", qint64(5)}, {"pilot", Value::null()}};
        QVERIFY(taskMatches(parseBoardFilter(""), filterableTask(odd)));
        QVERIFY(!taskMatches(parseBoardFilter("5"), filterableTask(odd)));
        QVERIFY(!taskMatches(parseBoardFilter("@a"), filterableTask(odd)));
    }

    // The proxy narrows by rows removed and inserted, never a reset, and follows the list's own
    // inserts and removals while a filter is set.
    void proxyFollowsListAndFilter()
    {
        StoredEntriesModel list{Task::storedKeys()};
        list.append(task("Lens one", {}, {}, "@Ada"));
        list.append(task("Mount", {}, {}, "@Bob"));
        list.append(task("Lens two", {}, {}, "@Bob"));
        BoardFilterModel model;
        model.setSource(&list);
        QCOMPARE(model.count(), 3);

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy counts(&model, &BoardFilterModel::countChanged);
        model.setFilterText("lens");
        QCOMPARE(shownTitles(model), QStringList({"Lens one", "Lens two"}));
        QVERIFY(removed.count() >= 1);
        QVERIFY(counts.count() >= 1);
        QVERIFY(model.filtering());

        model.setFilterText("lens @bob");
        QCOMPARE(shownTitles(model), QStringList({"Lens two"}));

        // The list changes under the filter: a new matching row in the middle, then a removal.
        list.removeIf([](const Document &d) { return d.string("taskTitle") == "Mount"; });
        list.prepend(task("Lens zero", {}, {}, "@Bob"));
        QCOMPARE(shownTitles(model), QStringList({"Lens zero", "Lens two"}));
        list.append(task("Lens three", {}, {}, "@Carol"));
        QCOMPARE(shownTitles(model), QStringList({"Lens zero", "Lens two"}));
        list.removeIf([](const Document &d) { return d.string("taskTitle") == "Lens zero"; });
        QCOMPARE(shownTitles(model), QStringList({"Lens two"}));

        // A whole new read of the list.
        list.replace({Document{"a", "p/a", task("Mount again", {}, {}, "@Bob")},
                      Document{"b", "p/b", task("lens again", {}, {}, "@bob")}});
        QCOMPARE(shownTitles(model), QStringList({"lens again"}));

        // A space asks for nothing new: no row moves.
        removed.clear();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setFilterText("lens @bob ");
        QCOMPARE(removed.count(), 0);
        QCOMPARE(inserted.count(), 0);

        model.setFilterText("");
        QCOMPARE(shownTitles(model), QStringList({"Mount again", "lens again"}));
        QVERIFY(!model.filtering());
        QCOMPARE(resets.count(), 0);
        QCOMPARE(model.roleNames(), list.roleNames());
    }

    // A row changed in place is filtered by its new values; the rows around it keep theirs.
    void rowChangedInPlace()
    {
        StoredEntriesModel list{Task::storedKeys()};
        for (const char *title : {"Lens one", "Mount", "Lens two", "Case"})
            list.append(task(title));
        BoardFilterModel model;
        model.setSource(&list);
        model.setFilterText("lens");
        QCOMPARE(shownTitles(model), QStringList({"Lens one", "Lens two"}));
        list.set(1, Document{{}, {}, task("Lens mount")});
        QCOMPARE(shownTitles(model), QStringList({"Lens one", "Lens mount", "Lens two"}));
        list.set(2, Document{{}, {}, task("Strap")});
        QCOMPARE(shownTitles(model), QStringList({"Lens one", "Lens mount"}));
        list.set(3, Document{{}, {}, task("Lens case")});
        QCOMPARE(shownTitles(model), QStringList({"Lens one", "Lens mount", "Lens case"}));
        model.setFilterText("mount");
        QCOMPARE(shownTitles(model), QStringList({"Lens mount"}));
    }

    // The texts of a long column are folded after its rows show, a slice at a time; a filter
    // typed before, between or after the slices, with the list changed meanwhile, narrows the
    // rows exactly as it would have had every row been folded on arrival.
    void rowsFoldedAfterTheyShow_data()
    {
        QTest::addColumn<int>("turns");
        QTest::newRow("filter before any slice") << 0;
        QTest::newRow("filter between slices") << 1;
        QTest::newRow("filter after every slice") << 100;
    }
    void rowsFoldedAfterTheyShow()
    {
        QFETCH(int, turns);
        auto list = std::make_unique<StoredEntriesModel>(Task::storedKeys());
        QList<Document> rows;
        for (int i = 0; i < 2500; ++i)
            rows.append({QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0')),
                         {},
                         task(QString::fromLatin1(i % 3 ? "Mount %1" : "Lens %1").arg(i))});
        list->replace(rows);
        BoardFilterModel model;
        model.setSource(list.get());
        QCOMPARE(model.count(), 2500);
        const auto processTurns = [](int n) {
            for (int i = 0; i < n; ++i)
                QCoreApplication::processEvents();
        };
        processTurns(turns);
        list->prepend(task("Lens new"));
        list->removeIf([](const Document &d) {
            const int n = d.id().mid(1).toInt();
            return !d.id().isEmpty() && n >= 900 && n < 1300;
        });
        list->set(list->count() - 1, Document{{}, {}, task("Strap last")}); // was "Lens 2499"
        processTurns(turns);

        model.setFilterText("LENS");
        QStringList expected;
        for (const Document &d : list->documents())
            if (d.string("taskTitle").contains("lens", Qt::CaseInsensitive))
                expected.append(d.string("taskTitle"));
        // The new one, every third, less those removed and the one changed.
        QCOMPARE(expected.size(), 1 + 834 - 134 - 1);
        QCOMPARE(shownTitles(model), expected);
        // Rows that arrive while the filter is on are narrowed as they come.
        list->append(task("Mount end"));
        list->append(task("Lens end"));
        QCOMPARE(shownTitles(model).mid(expected.size()), QStringList{"Lens end"});

        // A list that goes while its rows wait leaves nothing behind.
        model.setFilterText("");
        list->prepend(task("Waiting"));
        list.reset();
        processTurns(5);
        QCOMPARE(model.count(), 0);
    }

    // A filter that takes out many separate runs of rows tells the new count once, and only
    // when it is final; one that leaves the count as it was tells nothing.
    void countToldOncePerFilter()
    {
        StoredEntriesModel list{Task::storedKeys()};
        for (int i = 0; i < 10; ++i)
            list.append(task(i % 2 ? QStringLiteral("Mount %1").arg(i) : QStringLiteral("Lens %1").arg(i)));
        BoardFilterModel model;
        model.setSource(&list);
        QList<int> told;
        connect(&model, &BoardFilterModel::countChanged, this, [&] { told.append(model.count()); });
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        model.setFilterText("lens");
        QVERIFY(removed.count() > 1);
        QCOMPARE(told, QList<int>{5});
        model.setFilterText("");
        QCOMPARE(told, (QList<int>{5, 10}));
        // "n" is in every title: the rows stay and so does the count.
        model.setFilterText("n");
        QCOMPARE(told, (QList<int>{5, 10}));
    }
};

QTEST_GUILESS_MAIN(TestBoardFilter)
#include "test_board_filter.moc"
