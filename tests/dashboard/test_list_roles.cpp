// The project controller's lists as the screens read them: one named role per stored key of the
// list's record, each always of its key's kind. A key that is missing, holds no value, a value of
// another kind, or a list or a map (as the cloud store can hold them) reads as the key's default.
#include "backend/store/firestore_codec.h"
#include "support/project_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orbel;
using namespace orbel::test;

namespace {

enum class Kind { Text, Integer, Timestamp };

struct ListKey {
    const char *key;
    Kind kind;
    QVariant fallback;
};

struct ListKind {
    const char *name;
    StoredEntriesModel *(ProjectController::*list)();
    QList<ListKey> keys;
};

const QVariant kNoText = QString();
const QVariant kNoNumber = qint64(0);
const QVariant kNoMoment = QDateTime();
// The notes stream reads a note's missing texts as this.
const QVariant kNullText = QStringLiteral("null");

const QList<ListKind> &listKinds()
{
    static const QList<ListKind> kinds{
        {"task",
         &ProjectController::todoTasks,
         {{"taskTitle", Kind::Text, kNoText},
          {"phase", Kind::Text, kNoText},
          {"taskDescription", Kind::Text, kNoText},
          {"pilot", Kind::Text, kNoText},
          {"copilot", Kind::Text, kNoText},
          {"startDate", Kind::Text, kNoText},
          {"endDate", Kind::Text, kNoText},
          {"status", Kind::Text, kNoText},
          {"priorityLevel", Kind::Integer, kNoNumber}}},
        {"comment",
         &ProjectController::comments,
         {{"type", Kind::Text, kNullText},
          {"comment", Kind::Text, kNullText},
          {"username", Kind::Text, kNullText},
          {"filename", Kind::Text, kNullText},
          {"created", Kind::Timestamp, kNoMoment}}},
        {"asset",
         &ProjectController::assets,
         {{"path", Kind::Text, kNoText}, {"pathName", Kind::Text, kNoText}, {"created", Kind::Text, kNoText}}},
        {"member", &ProjectController::members, {{"uid", Kind::Text, kNoText}, {"username", Kind::Text, kNoText}}},
        {"user",
         &ProjectController::users,
         {{"name", Kind::Text, kNoText},
          {"profilePhoto", Kind::Text, kNoText},
          {"email", Kind::Text, kNoText},
          {"uid", Kind::Text, kNoText},
          {"noOfProjects", Kind::Integer, kNoNumber}}},
    };
    return kinds;
}

const QDateTime kMoment(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

// Stored values in the cloud store's own form, so that lists and maps are what it would send.
QJsonObject stored(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

struct Input {
    const char *name;
    QJsonObject value;        // empty: the key is missing
    std::optional<Kind> kind; // the kind it reads as; none: of no kind a key has
};

QList<Input> inputs()
{
    return {{"missing", {}, std::nullopt},
            {"null", stored(R"({"nullValue": null})"), std::nullopt},
            {"text", stored(R"({"stringValue": "7"})"), Kind::Text},
            {"number", stored(R"({"integerValue": "7"})"), Kind::Integer},
            {"timestamp", stored(R"({"timestampValue": "2024-01-02T03:04:05Z"})"), Kind::Timestamp},
            {"list", stored(R"({"arrayValue": {"values": [{"stringValue": "7"}]}})"), std::nullopt},
            {"map", stored(R"({"mapValue": {"fields": {"a": {"stringValue": "7"}}}})"), std::nullopt},
            {"boolean", stored(R"({"booleanValue": true})"), std::nullopt}};
}

QVariant readAs(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("7");
    case Kind::Integer:
        return qint64(7);
    case Kind::Timestamp:
        return kMoment;
    }
    return {};
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return "text";
    case Kind::Integer:
        return "number";
    case Kind::Timestamp:
        return "timestamp";
    }
    return "";
}

} // namespace

class TestListRoles : public QObject {
    Q_OBJECT
private slots:
    // Every list kind, every key, every kind of stored value: a value of the key's kind is
    // itself, anything else the key's default, and of the key's kind either way.
    void eachRoleReadsItsKeyByTheBadDataRule_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("value");
        QTest::addColumn<QVariant>("expected");
        for (const ListKind &list : listKinds()) {
            for (const ListKey &key : list.keys) {
                for (const Input &input : inputs()) {
                    const bool itsKind = input.kind == key.kind;
                    const QByteArray name =
                        QByteArray(list.name) + " " + key.key + ": " + input.name
                        + (input.kind && !itsKind ? QByteArray(" where ") + kindName(key.kind) : QByteArray());
                    QTest::newRow(name.constData()) << QString::fromLatin1(list.name) << QString::fromLatin1(key.key)
                                                    << input.value << (itsKind ? readAs(key.kind) : key.fallback);
                }
            }
        }
    }
    void eachRoleReadsItsKeyByTheBadDataRule()
    {
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(QJsonObject, value);
        QFETCH(QVariant, expected);
        ProjectFixture f;
        const auto kind = std::find_if(listKinds().begin(), listKinds().end(),
                                       [&](const ListKind &k) { return QLatin1String(k.name) == list; });
        StoredEntriesModel &model = *(f.controller.get()->*(kind->list))();
        QJsonObject fields;
        if (!value.isEmpty())
            fields.insert(key, value);
        // The other keys hold values of their kinds, so a role that read the wrong key shows it.
        for (const ListKey &other : kind->keys) {
            if (QLatin1String(other.key) == key)
                continue;
            fields.insert(QLatin1String(other.key), other.kind == Kind::Text ? stored(R"({"stringValue": "other"})")
                                                    : other.kind == Kind::Integer
                                                        ? stored(R"({"integerValue": "5"})")
                                                        : stored(R"({"timestampValue": "2020-05-05T05:05:05Z"})"));
        }
        model.append(Document{"d1", "users/u/projects/p/entries/d1", firestore::decodeFields(fields)});

        const int role = model.roleNames().key(key.toUtf8(), -1);
        QVERIFY2(role >= 0, "the list has no role of that key");
        const QVariant read = model.data(model.index(0), role);
        QCOMPARE(read.metaType(), expected.metaType());
        QCOMPARE(read, expected);
    }

    // The lists offer the keys of their record and nothing else; the three task lists the same.
    void eachListOffersItsRecordsKeys()
    {
        ProjectFixture f;
        for (const ListKind &kind : listKinds()) {
            QList<QByteArray> expected{"documentId", "documentPath"};
            for (const ListKey &key : kind.keys)
                expected.append(key.key);
            std::sort(expected.begin(), expected.end());
            QList<StoredEntriesModel *> lists{(f.controller.get()->*(kind.list))()};
            if (QLatin1String(kind.name) == QLatin1String("task"))
                lists << f.controller->inProgressTasks() << f.controller->completedTasks();
            for (StoredEntriesModel *list : lists) {
                QList<QByteArray> names = list->roleNames().values();
                std::sort(names.begin(), names.end());
                QCOMPARE(names, expected);
            }
        }
    }

    // A row the program added itself (no id, no path) reads the same way, and a row changed in
    // place gives its new values.
    void rowsAddedAndChangedInPlace()
    {
        ProjectFixture f;
        StoredEntriesModel &tasks = *f.controller->todoTasks();
        const QHash<int, QByteArray> roles = tasks.roleNames();
        tasks.append(Fields{{"taskTitle", "Grind"}, {"priorityLevel", 1}});
        QCOMPARE(tasks.data(tasks.index(0), roles.key("taskTitle")), QVariant(QStringLiteral("Grind")));
        QCOMPARE(tasks.data(tasks.index(0), roles.key("priorityLevel")), QVariant(qint64(1)));
        QCOMPARE(tasks.data(tasks.index(0), roles.key("documentId")), QVariant(QString()));
        tasks.set(0, Document{"t1", "users/u/projects/p/tasks/t1", Fields{{"taskTitle", 9}, {"priorityLevel", 3}}});
        QCOMPARE(tasks.data(tasks.index(0), roles.key("taskTitle")), QVariant(QString()));
        QCOMPARE(tasks.data(tasks.index(0), roles.key("priorityLevel")), QVariant(qint64(3)));
        QCOMPARE(tasks.data(tasks.index(0), roles.key("documentId")), QVariant(QStringLiteral("t1")));
    }
};

QTEST_MAIN(TestListRoles)
#include "test_list_roles.moc"
