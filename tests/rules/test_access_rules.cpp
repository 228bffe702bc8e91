// cloud/firestore.rules and cloud/storage.rules, judged by the rules reader on the requests the
// program itself sends: every account and project operation goes through as the member who makes
// it, with every path it uses named by a match block; every attack of cloud/ACCESS.md is refused
// and changes nothing.
#include "backend/files/cloud_storage.h"
#include "backend/files/object_path.h"
#include "backend/store/document_id.h"
#include "controllers/accounts/auth_controller.h"
#include "rules/access_rules.h"
#include "rules/judged_store.h"
#include "support/fake_auth_service.h"
#include "support/fake_google_consent.h"
#include "support/project_fixture.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

using namespace orbel;
using namespace orbel::test;

namespace {

AccessRules readRules(const char *file)
{
    QFile text(QString::fromUtf8(file));
    if (!text.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + file);
    return AccessRules::read(QString::fromUtf8(text.readAll()));
}

const QStringList kAccounts = {"ada", "bob", "cy", "dee", "mal"};

// Shared files as storage.rules lets the signed-in account store them.
class JudgedFiles final : public FileStorage {
public:
    JudgedFiles(const AccessRules &rules, QString uid) : m_rules(rules), m_uid(std::move(uid)) {}

    QSet<QString> stored;
    QStringList refused;

    QCoro::Task<StoredFile> upload(QString objectPath, QString localFile,
                                   std::function<void(const UploadProgress &)> onProgress) override
    {
        RulesRequest request;
        request.method = stored.contains(objectPath) ? QStringLiteral("update") : QStringLiteral("create");
        request.path = QStringList{"b", "bucket", "o"} + objectPath.split(QLatin1Char('/'));
        request.uid = m_uid;
        request.resourceSize = QFileInfo(localFile).size();
        if (!m_rules.allows(request)) {
            refused.append(objectPath);
            throw FileError(QStringLiteral("refused by the storage rules: ") + objectPath);
        }
        stored.insert(objectPath);
        onProgress({request.resourceSize.value(), request.resourceSize.value(), UploadProgress::State::Success});
        co_return StoredFile{objectFileName(objectPath), QStringLiteral("https://files.test/") + objectPath};
    }
    QCoro::Task<QString> downloadUrl(QString objectPath) override
    {
        co_return QStringLiteral("https://files.test/") + objectPath;
    }

private:
    const AccessRules &m_rules;
    QString m_uid;
};

// One account's program on the cloud workspace: its store as the rules judge it, and a project
// controller over it.
struct Member {
    Member(JudgedCloud &cloud, const AccessRules &storageRules, const QString &id)
        : uid(id), store(cloud, [id] { return std::optional<QString>(id); }), files(storageRules, id),
          controller(store, navigator, snackBars)
    {
        controller.setFileDialogs(&dialogs);
        controller.setStorageStarter([this] { return &files; });
    }

    QStringList errors() const
    {
        QStringList out;
        for (const auto &s : snackBars.history())
            if (s.kind != SnackBars::Success)
                out.append(s.title);
        return out;
    }

    void open(const QString &projectId)
    {
        controller.updateProjectAndUserId(projectId, uid);
        QTRY_VERIFY(!controller.project().isEmpty());
        QTRY_VERIFY(controller.members()->count() > 0);
        await(controller.getProjectTasks());
        await(controller.getProjectComments());
        await(controller.getProjectAssets());
    }

    QString uid;
    JudgedStore store;
    JudgedFiles files;
    ScriptedDialogs dialogs;
    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller;
};

QList<ProjectMember> team(const QStringList &uids)
{
    QList<ProjectMember> out;
    for (const QString &uid : uids)
        out.append({uid, displayName(uid)});
    return out;
}

// A path with its ids put aside: "users/{u}/projects/{p}/tasks/{id}".
QString shapeOf(const QString &path)
{
    QStringList segments = path.split(QLatin1Char('/'));
    for (qsizetype k = 1; k < segments.size(); k += 2)
        segments[k] = k == 1 ? "{u}" : k == 3 ? "{p}" : "{id}";
    return segments.join(QLatin1Char('/'));
}

class Cloud {
public:
    Cloud(const AccessRules &firestore, const AccessRules &storage) : documents(firestore), m_storage(storage) {}

    Member &as(const QString &uid)
    {
        auto &member = m_members[uid];
        if (!member)
            member = std::make_unique<Member>(documents, m_storage, uid);
        return *member;
    }

    // Waits until every request sent has been answered.
    void settle() { QTRY_COMPARE_WITH_TIMEOUT(documents.pending(), 0, 10000); }

    QStringList refusals() const
    {
        QStringList out;
        for (const auto &v : documents.verdicts())
            if (!v.allowed || !v.covered)
                out.append(v.method + ' ' + v.path + " as " + v.requester);
        return out;
    }

    QStringList under(const QString &prefix) const
    {
        QStringList out;
        for (auto it = documents.documents.cbegin(); it != documents.documents.cend(); ++it)
            if (it.key().startsWith(prefix))
                out.append(it.key());
        out.sort();
        return out;
    }

    QString anyUnder(const QString &collection) const
    {
        const QStringList found = under(collection + '/');
        return found.isEmpty() ? QString() : found.first();
    }

    // Ada's project, made and shared by the program: Ada creates it, adds a task, a note and an
    // asset, then adds Bob and Cy.
    QString shareProject()
    {
        for (const QString &uid : kAccounts)
            await(as(uid).store.set(paths::user(uid), {{"name", displayName(uid)},
                                                       {"profilePhoto", ""},
                                                       {"email", uid + "@example.com"},
                                                       {"uid", uid},
                                                       {"noOfProjects", 0}}));
        Member &ada = as("ada");
        await(ada.controller.runNewProject("A new lens", "Lens", "ada", "Ada"));
        const QStringList copies = under("users/ada/projects/");
        if (copies.isEmpty())
            return {};
        const QString projectId = copies.first().section('/', 3, 3);
        ada.open(projectId);
        await(ada.controller.runAddNewTask(makeTask("Grind", "Rough the blank", "todo")));
        await(ada.controller.runAddNewComment("Blank ordered", QDateTime::currentDateTimeUtc(), "Ada"));
        await(ada.controller.runAddNewAsset("https://example.com/plans", "Plans"));
        settle();
        await(ada.controller.getProjectTasks());
        await(ada.controller.getProjectComments());
        await(ada.controller.getProjectAssets());
        await(
            ada.controller.runManageProjectMembers("Bob", "Ada", team({"ada", "bob", "cy"}), {}, "A new lens", "Lens"));
        settle();
        return projectId;
    }

    JudgedCloud documents;

private:
    const AccessRules &m_storage;
    std::map<QString, std::unique_ptr<Member>> m_members;
};

// An attack: a request as `attacker` on the project.
using Attempt =
    std::function<QCoro::Task<void>(JudgedStore &, const QString &attacker, const QString &projectId, const Cloud &)>;

// Waits for a request and drops its answer.
template<typename T>
QCoro::Task<void> done(QCoro::Task<T> request)
{
    co_await std::move(request);
}

// Each commit after the one before.
QCoro::Task<void> commitEach(JudgedStore &store, QList<QList<Write>> commits)
{
    for (const QList<Write> &writes : commits)
        co_await store.commit(writes);
}

} // namespace

Q_DECLARE_METATYPE(Attempt)

class TestAccessRules : public QObject {
    Q_OBJECT

    std::optional<AccessRules> m_firestore;
    std::optional<AccessRules> m_storage;

    std::unique_ptr<Cloud> newCloud() { return std::make_unique<Cloud>(*m_firestore, *m_storage); }

private slots:
    void initTestCase()
    {
        m_firestore = readRules(ORBEL_FIRESTORE_RULES);
        m_storage = readRules(ORBEL_STORAGE_RULES);
    }

    // The reader refuses what it would misjudge, instead of letting a rule through.
    void unreadableRulesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        const QString head = "rules_version = '2';\nservice cloud.firestore {\n"
                             "  match /databases/{database}/documents {\n";
        QTest::newRow("recursive wildcard") << head + "match /users/{rest=**} { allow read: if true; } } }";
        QTest::newRow("get()") << head + "match /users/{uid} { allow read: if get(/x/y).data.a == 1; } } }";
        QTest::newRow("let") << head + "function f() { let a = 1; return a; } } }";
        QTest::newRow("unknown method") << head + "match /users/{uid} { allow peek: if true; } } }";
        QTest::newRow("unfinished") << head + "match /users/{uid} { allow read: if true ";
    }
    void unreadableRulesAreRefused()
    {
        QFETCH(QString, text);
        bool refused = false;
        try {
            const AccessRules rules = AccessRules::read(text);
            RulesRequest request{"get", {"databases", "(default)", "documents", "users", "ada"}, QString("ada")};
            request.existsBefore = request.existsAfter = [](const QString &) { return false; };
            rules.allows(request);
        } catch (const std::runtime_error &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // Sign-up, a sign-in whose profile is missing, and Google sign-in each read and write only
    // the account's own user document, and the rules let them.
    void accountsWriteTheirOwnProfile()
    {
        JudgedCloud cloud(*m_firestore);
        FakeAuthService auth(true);
        auth.addAccount("lin@example.com", "secret-1", "Lin");
        auth.addGoogleToken("google-access-token", {"g-7", "gil@example.com", "Gil"});
        JudgedStore store(cloud, [&auth]() -> std::optional<QString> {
            const auto user = auth.currentUser();
            return user ? std::optional(user->uid) : std::nullopt;
        });
        Navigator navigator;
        SnackBars snackBars;
        FakeGoogleConsent consent;
        AuthController controller(auth, store, navigator, snackBars);
        controller.setGoogleConsent(&consent);
        controller.setBrowserOpener([](const QUrl &) { return true; });

        await(controller.runRegisterUser("sam@example.com", "Sam", "secret-2"));
        const QString sam = auth.accounts().value("sam@example.com").uid;
        await(controller.runSignOut());
        await(controller.runLogin("lin@example.com", "secret-1"));
        const QString lin = auth.accounts().value("lin@example.com").uid;
        await(controller.runSignOut());
        await(controller.runGoogleLogin());
        QTRY_COMPARE(cloud.pending(), 0);

        QStringList shown;
        for (const auto &s : snackBars.history())
            shown.append(s.title);
        QCOMPARE(shown, (QStringList{"Successfully logged in", "Successfully logged in as lin@example.com",
                                     "Successfully logged in"}));
        QStringList judged;
        for (const auto &v : cloud.verdicts()) {
            QVERIFY2(v.allowed && v.covered, qPrintable(v.method + ' ' + v.path));
            QCOMPARE(v.path, paths::user(v.requester));
            judged.append(v.method + ' ' + v.requester);
        }
        QCOMPARE(judged, (QStringList{"create " + sam, "get " + lin, "create " + lin, "create g-7"}));
        for (const QString &uid : {sam, lin, QString("g-7")})
            QVERIFY(cloud.documents.contains(paths::user(uid)));
    }

    // Every ProjectController operation, each as the member who makes it: creating a project,
    // adding members, every task, note, file and asset write, the reads of an opening, and a
    // change that adds one member and removes another at once.
    void everyProjectOperationPassesAsAMember()
    {
        auto cloud = newCloud();
        const QString projectId = cloud->shareProject();
        QVERIFY(!projectId.isEmpty());

        Member &bob = cloud->as("bob");
        bob.open(projectId);
        QCOMPARE(bob.controller.members()->count(), 3);
        Task polish = makeTask("Polish", "To a tenth of a wave", "todo");
        await(bob.controller.runAddNewTask(polish));
        Task polished = polish;
        polished.taskTitle = "Polish twice";
        await(bob.controller.runUpdateTask(polish.taskDescription, polish.taskTitle, polished));
        cloud->settle();
        await(bob.controller.getProjectTasks());
        polished.status = "inProgress";
        await(bob.controller.runMoveTask("todo", polished));
        cloud->settle();
        await(bob.controller.runDeleteProjectTask("inProgress", polished.taskDescription, polished.taskTitle));
        await(bob.controller.runAddNewComment("Blank arrived", QDateTime::currentDateTimeUtc(), "Bob"));
        QTemporaryDir dir;
        QFile report(dir.filePath("report.pdf"));
        QVERIFY(report.open(QIODevice::WriteOnly) && report.write("%PDF-1.4") > 0);
        report.close();
        bob.dialogs.answers = {report.fileName()};
        await(bob.controller.runAddNewCommentFile(QDateTime::currentDateTimeUtc(), "Bob"));
        await(bob.controller.runAddNewAsset("https://example.com/drawing", "Drawing"));
        cloud->settle();
        bob.controller.editAsset("https://example.com/drawing", "Drawing v2");
        await(bob.controller.runDeleteProjectAsset("https://example.com/plans"));
        cloud->settle();

        Member &ada = cloud->as("ada");
        await(ada.controller.getProjectTasks());
        await(ada.controller.getProjectComments());
        await(ada.controller.getProjectAssets());
        await(ada.controller.runManageProjectMembers("Dee", "Ada", team({"ada", "bob", "dee"}), team({"cy"}),
                                                     "A new lens", "Lens"));
        cloud->settle();

        QCOMPARE(cloud->refusals(), QStringList{});
        QCOMPARE(ada.errors(), QStringList{});
        QCOMPARE(bob.errors(), QStringList{});
        QCOMPARE(bob.files.refused, QStringList{});
        QCOMPARE(bob.files.stored.size(), 1);

        // What the operations left: Cy holds nothing, the three members hold the same copy.
        QCOMPARE(cloud->under("users/cy/projects/"), QStringList{});
        for (const QString &uid : {"ada", "bob", "dee"}) {
            const QString copy = paths::project(uid, projectId);
            QCOMPARE(cloud->documents.documents.value(copy).string("copilot"), QStringLiteral("Dee"));
            QCOMPARE(cloud->under(paths::members(uid, projectId) + '/'),
                     (QStringList{paths::member(uid, projectId, "ada"), paths::member(uid, projectId, "bob"),
                                  paths::member(uid, projectId, "dee")}));
            QStringList titles;
            for (const QString &task : cloud->under(paths::tasks(uid, projectId) + '/'))
                titles.append(cloud->documents.documents.value(task).string("taskTitle"));
            QCOMPARE(titles, QStringList{"Grind"});
            QCOMPARE(cloud->under(paths::comments(uid, projectId) + '/').size(), 3);
            QStringList assets;
            for (const QString &asset : cloud->under(paths::assets(uid, projectId) + '/'))
                assets.append(cloud->documents.documents.value(asset).string("pathName"));
            assets.sort();
            QCOMPARE(assets, (QStringList{"Drawing", "Drawing v2"}));
        }

        // Every kind of path the program uses came before the rules, and each kind of write.
        QSet<QString> seen;
        for (const auto &v : cloud->documents.verdicts())
            seen.insert(v.method + ' ' + shapeOf(v.path));
        const QStringList expected = {
            "create users/{u}",
            "get users/{u}/projects/{p}",
            "create users/{u}/projects/{p}",
            "update users/{u}/projects/{p}",
            "delete users/{u}/projects/{p}",
            "list users/{u}/projects/{p}/members",
            "create users/{u}/projects/{p}/members/{id}",
            "delete users/{u}/projects/{p}/members/{id}",
            "list users/{u}/projects/{p}/tasks",
            "create users/{u}/projects/{p}/tasks/{id}",
            "update users/{u}/projects/{p}/tasks/{id}",
            "delete users/{u}/projects/{p}/tasks/{id}",
            "list users/{u}/projects/{p}/comments",
            "create users/{u}/projects/{p}/comments/{id}",
            "delete users/{u}/projects/{p}/comments/{id}",
            "list users/{u}/projects/{p}/assets",
            "create users/{u}/projects/{p}/assets/{id}",
            "delete users/{u}/projects/{p}/assets/{id}",
            "list users",
        };
        for (const QString &kind : expected)
            QVERIFY2(seen.contains(kind), qPrintable(kind));
    }

    // Each attack of ACCESS.md, by an account that was never a member and lists itself in a copy
    // of its own, and by a member the program removed: refused, and nothing changes.
    void attacksAreRefused_data()
    {
        QTest::addColumn<QString>("attacker");
        QTest::addColumn<Attempt>("attempt");
        const auto bobs = [](const QString &p) { return paths::project("bob", p); };
        const auto firstTask = [](const Cloud &c, const QString &p) { return c.anyUnder(paths::tasks("bob", p)); };
        const std::vector<std::pair<const char *, Attempt>> attempts = {
            {"reads a member's header",
             [bobs](JudgedStore &s, const QString &, const QString &p, const Cloud &) { return done(s.get(bobs(p))); }},
            {"lists a member's members", [](JudgedStore &s, const QString &, const QString &p,
                                            const Cloud &) { return done(s.list(paths::members("bob", p))); }},
            {"lists a member's tasks", [](JudgedStore &s, const QString &, const QString &p,
                                          const Cloud &) { return done(s.list(paths::tasks("bob", p))); }},
            {"queries a member's tasks",
             [](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return done(s.query(Query::where(paths::tasks("bob", p), "taskTitle", QString("Grind"))));
             }},
            {"queries a member's notes",
             [](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return done(s.query(Query::orderedByCreated(paths::comments("bob", p), CreatedOrder::Ascending)));
             }},
            {"reads a task", [firstTask](JudgedStore &s, const QString &, const QString &p,
                                         const Cloud &c) { return done(s.get(firstTask(c, p))); }},
            {"changes a member's header",
             [bobs](JudgedStore &s, const QString &me, const QString &p, const Cloud &) {
                 return s.update(bobs(p), {{"lead", me}});
             }},
            {"overwrites a member's header",
             [bobs](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return s.set(bobs(p), {{"projectId", p}, {"title", "Mine"}});
             }},
            {"changes a task",
             [firstTask](JudgedStore &s, const QString &, const QString &p, const Cloud &c) {
                 return s.update(firstTask(c, p), {{"status", "completed"}});
             }},
            {"adds a task",
             [](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return done(s.add(paths::tasks("bob", p), makeTask("Spy", "", "todo").toJson()));
             }},
            {"adds a note",
             [](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return done(s.add(paths::comments("bob", p), {{"type", "text"}, {"comment", "hi"}}));
             }},
            {"adds an asset",
             [](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return done(s.add(paths::assets("bob", p), {{"path", "https://x.test"}}));
             }},
            {"lists itself in a member's copy",
             [](JudgedStore &s, const QString &me, const QString &p, const Cloud &) {
                 return s.set(paths::member("bob", p, me), memberFields(me, "Me"));
             }},
            {"writes a member's header and itself in one commit",
             [bobs](JudgedStore &s, const QString &me, const QString &p, const Cloud &) {
                 return s.commit({Write::set(bobs(p), {{"projectId", p}, {"title", "Mine"}}),
                                  Write::set(paths::member("bob", p, me), memberFields(me, "Me"))});
             }},
            {"adds itself with a task in one commit",
             [](JudgedStore &s, const QString &me, const QString &p, const Cloud &) {
                 return s.commit({Write::set(paths::member("bob", p, me), memberFields(me, "Me")),
                                  Write::set(paths::join(paths::tasks("bob", p), newDocumentId()),
                                             makeTask("Spy", "", "todo").toJson())});
             }},
            {"deletes a task", [firstTask](JudgedStore &s, const QString &, const QString &p,
                                           const Cloud &c) { return s.remove(firstTask(c, p)); }},
            {"reads another member's member document",
             [](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                 return done(s.get(paths::member("bob", p, "ada")));
             }},
            {"deletes a member document", [](JudgedStore &s, const QString &, const QString &p,
                                             const Cloud &) { return s.remove(paths::member("bob", p, "ada")); }},
            {"deletes a member's copy",
             [bobs](JudgedStore &s, const QString &, const QString &p, const Cloud &) { return s.remove(bobs(p)); }},
            {"lists a member's projects", [](JudgedStore &s, const QString &, const QString &,
                                             const Cloud &) { return done(s.list(paths::projects("bob"))); }},
            {"overwrites a member's profile",
             [](JudgedStore &s, const QString &me, const QString &, const Cloud &) {
                 return s.set(paths::user("bob"), {{"name", "Bob"}, {"email", me + "@example.com"}});
             }},
            {"deletes a member's profile", [](JudgedStore &s, const QString &, const QString &,
                                              const Cloud &) { return s.remove(paths::user("bob")); }},
            {"writes where no rule names the path",
             [](JudgedStore &s, const QString &, const QString &, const Cloud &) {
                 return s.set("notes/n1", {{"text", "x"}});
             }},
            {"writes another collection under its own copy",
             [](JudgedStore &s, const QString &me, const QString &p, const Cloud &) {
                 return s.set(paths::join(paths::project(me, p), "secrets/s1"), {{"text", "x"}});
             }},
        };
        for (const QString &attacker : {QStringLiteral("mal"), QStringLiteral("cy")})
            for (const auto &[name, attempt] : attempts)
                QTest::addRow("%s %s", qPrintable(attacker), name) << attacker << attempt;
        QTest::addRow("signed out, reads the users")
            << QString() << Attempt([](JudgedStore &s, const QString &, const QString &, const Cloud &) {
                   return done(s.list(paths::users()));
               });
        QTest::addRow("signed out, reads a copy")
            << QString() << Attempt([bobs](JudgedStore &s, const QString &, const QString &p, const Cloud &) {
                   return done(s.get(bobs(p)));
               });
    }
    void attacksAreRefused()
    {
        QFETCH(QString, attacker);
        QFETCH(Attempt, attempt);
        auto cloud = newCloud();
        const QString projectId = cloud->shareProject();
        QVERIFY(!projectId.isEmpty());
        Member &ada = cloud->as("ada");
        await(ada.controller.runManageProjectMembers("Bob", "Ada", team({"ada", "bob"}), team({"cy"}), "A new lens",
                                                     "Lens"));
        cloud->settle();
        QCOMPARE(cloud->refusals(), QStringList{});
        QCOMPARE(cloud->under("users/cy/projects/"), QStringList{});
        // Both attackers list themselves in a copy of their own, which their own rules allow.
        for (const QString &uid : {QStringLiteral("mal"), QStringLiteral("cy")})
            await(cloud->as(uid).store.commit(
                {Write::set(paths::project(uid, projectId), {{"projectId", projectId}, {"title", "Lens"}}),
                 Write::set(paths::member(uid, projectId, uid), memberFields(uid, displayName(uid)))}));
        QCOMPARE(cloud->refusals(), QStringList{});

        const QHash<QString, Fields> before = cloud->documents.documents;
        JudgedStore store(cloud->documents, [attacker]() -> std::optional<QString> {
            return attacker.isEmpty() ? std::nullopt : std::optional(attacker);
        });
        std::optional<StoreError::Code> failure;
        try {
            await(attempt(store, attacker, projectId, *cloud));
        } catch (const StoreError &e) {
            failure = e.code();
        }
        QCOMPARE(failure, std::optional(StoreError::Code::PermissionDenied));
        QVERIFY(cloud->documents.documents == before);
    }

    // What the two lookups a member change makes before it writes tell an account that is not a
    // member: that a copy is not there, and whether a member's copy lists the account itself.
    void aStrangerLearnsOnlyWhatIsNotThere()
    {
        auto cloud = newCloud();
        const QString projectId = cloud->shareProject();
        QVERIFY(!projectId.isEmpty());
        const QHash<QString, Fields> before = cloud->documents.documents;
        JudgedStore &mal = cloud->as("mal").store;
        const auto code = [](auto &&call) -> std::optional<StoreError::Code> {
            try {
                await(call());
            } catch (const StoreError &e) {
                return e.code();
            }
            return std::nullopt;
        };
        QCOMPARE(code([&] { return mal.get(paths::project("dee", projectId)); }),
                 std::optional(StoreError::Code::NotFound));
        QCOMPARE(code([&] { return mal.get(paths::member("bob", projectId, "mal")); }),
                 std::optional(StoreError::Code::NotFound));
        // A copy that is there stays closed, and so do its other member documents.
        QCOMPARE(code([&] { return mal.get(paths::project("bob", projectId)); }),
                 std::optional(StoreError::Code::PermissionDenied));
        QCOMPARE(code([&] { return mal.get(paths::member("bob", projectId, "bob")); }),
                 std::optional(StoreError::Code::PermissionDenied));
        QCOMPARE(code([&] { return mal.list(paths::members("dee", projectId)); }),
                 std::optional(StoreError::Code::PermissionDenied));
        QVERIFY(cloud->documents.documents == before);
    }

    // A copy shuts a member out as soon as it stops listing them, whatever the other copies say.
    void aCopyThatStopsListingAMemberShutsThemOut()
    {
        auto cloud = newCloud();
        const QString projectId = cloud->shareProject();
        QVERIFY(!projectId.isEmpty());
        JudgedStore &cy = cloud->as("cy").store;
        QCOMPARE(await(cy.list(paths::tasks("bob", projectId))).size(), 1);

        await(cloud->as("bob").store.remove(paths::member("bob", projectId, "cy")));
        QVERIFY_THROWS_EXCEPTION(StoreError, await(cy.list(paths::tasks("bob", projectId))));
        QVERIFY_THROWS_EXCEPTION(StoreError, await(cy.get(paths::project("bob", projectId))));
        QCOMPARE(await(cy.list(paths::tasks("ada", projectId))).size(), 1); // Ada's copy still lists Cy

        await(cloud->as("ada").controller.runManageProjectMembers("Bob", "Ada", team({"ada", "bob"}), team({"cy"}),
                                                                  "A new lens", "Lens"));
        cloud->settle();
        QVERIFY_THROWS_EXCEPTION(StoreError, await(cy.list(paths::tasks("ada", projectId))));
        QCOMPARE(cloud->under("users/cy/"), QStringList{});
    }

    // A copy for someone else is made only by a commit of its header with the requester's member
    // document, by an account that its own copy lists.
    void newCopies_data()
    {
        QTest::addColumn<QString>("requester");
        QTest::addColumn<bool>("listsItself");
        QTest::addColumn<QString>("writes"); // "commit": header and own member document together
        QTest::addColumn<bool>("allowed");
        QTest::newRow("member, one commit") << "ada" << true << "commit" << true;
        QTest::newRow("member, header alone") << "ada" << true << "header" << false;
        QTest::newRow("member, own member document alone") << "ada" << true << "member" << false;
        QTest::newRow("member, header then member document") << "ada" << true << "header,member" << false;
        QTest::newRow("member, commit listing another account") << "ada" << true << "commit-other" << false;
        QTest::newRow("never a member, listed nowhere") << "mal" << false << "commit" << false;
        // What ACCESS.md says the rules cannot refuse: any account that lists itself in a copy of
        // its own passes as a member for a copy that does not exist yet.
        QTest::newRow("never a member, listing itself") << "mal" << true << "commit" << true;
    }
    void newCopies()
    {
        QFETCH(QString, requester);
        QFETCH(bool, listsItself);
        QFETCH(QString, writes);
        QFETCH(bool, allowed);
        auto cloud = newCloud();
        const QString projectId = cloud->shareProject();
        QVERIFY(!projectId.isEmpty());
        JudgedStore &store = cloud->as(requester).store;
        if (listsItself && requester == QLatin1String("mal"))
            await(store.set(paths::member("mal", projectId, "mal"), memberFields("mal", "Mal")));
        const Write header =
            Write::set(paths::project("dee", projectId), {{"projectId", projectId}, {"title", "Lens"}});
        const Write own = Write::set(paths::member("dee", projectId, requester), memberFields(requester, "R"));
        const Write other = Write::set(paths::member("dee", projectId, "bob"), memberFields("bob", "Bob"));
        QList<QList<Write>> commits;
        if (writes == QLatin1String("commit"))
            commits = {{header, own}};
        else if (writes == QLatin1String("commit-other"))
            commits = {{header, other}};
        else
            for (const QString &step : writes.split(','))
                commits.append({step == QLatin1String("header") ? header : own});
        bool refused = false;
        try {
            await(commitEach(store, commits));
        } catch (const StoreError &e) {
            QCOMPARE(e.code(), StoreError::Code::PermissionDenied);
            refused = true;
        }
        QCOMPARE(!refused, allowed);
        QCOMPARE(cloud->documents.documents.contains(paths::project("dee", projectId)), allowed);
    }

    // storage.rules on the program's own object paths: a signed-in user creates a file, nobody
    // replaces or deletes it, and the program's size limit is the rules' limit.
    void sharedFiles_data()
    {
        const qint64 limit = CloudStorageOptions{}.maxFileBytes;
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("where"); // "upload": the program's path; "flat": files/{name}; "files": files/
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("upload") << "create" << true << "upload" << qint64(8) << true;
        QTest::newRow("upload at the limit") << "create" << true << "upload" << limit << true;
        QTest::newRow("upload past the limit") << "create" << true << "upload" << limit + 1 << false;
        QTest::newRow("upload signed out") << "create" << false << "upload" << qint64(8) << false;
        QTest::newRow("overwrite") << "update" << true << "upload" << qint64(8) << false;
        QTest::newRow("delete") << "delete" << true << "upload" << qint64(0) << false;
        QTest::newRow("read its address") << "get" << true << "upload" << qint64(0) << true;
        QTest::newRow("read signed out") << "get" << false << "upload" << qint64(0) << false;
        QTest::newRow("list the files") << "list" << true << "files" << qint64(0) << false;
        QTest::newRow("upload outside a folder") << "create" << true << "flat" << qint64(8) << false;
    }
    void sharedFiles()
    {
        QFETCH(QString, method);
        QFETCH(bool, signedIn);
        QFETCH(QString, where);
        QFETCH(qint64, size);
        QFETCH(bool, allowed);
        QString object = uploadObjectPath(newDocumentId(), "report.pdf");
        if (where == QLatin1String("flat"))
            object = "files/report.pdf";
        RulesRequest request;
        request.method = method;
        request.path = QStringList{"b", "bucket", "o"}
                       + (where == QLatin1String("files") ? QStringList{"files"} : object.split('/'));
        if (signedIn)
            request.uid = "ada";
        if (method == QLatin1String("create") || method == QLatin1String("update"))
            request.resourceSize = size;
        QCOMPARE(m_storage->allows(request), allowed);
    }
};

QTEST_GUILESS_MAIN(TestAccessRules)
#include "test_access_rules.moc"
