// Opening a project of 50 members, 2,000 tasks, 500 comments and 100 assets on the local
// workspace: the time from updateProjectAndUserId until every list of the ProjectController is
// filled, against the same reads made straight on the store (all issued at once and awaited) in
// the same run; best of several runs each. Then manageProjectMembers adding 10 members to that
// project: how many store requests it makes and how long it takes.
// Prints "RESULT add_members_requests <count>", then, last, "RESULT open_project <ratio>".

#include "backend/projects/project_copies.h"
#include "backend/store/local_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/project_member.h"
#include "seeding/seeded_task.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>

using namespace orbel;

using orbel::test::await;

namespace {

constexpr int memberCount = 50;
constexpr int taskCount = 2000;
constexpr int commentCount = 500;
constexpr int assetCount = 100;
constexpr int joiningCount = 10;
constexpr int repetitions = 15;

const QString projectId = QStringLiteral("benchproject00000001");

QString uidOf(int i)
{
    return QStringLiteral("member%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString nameOf(int i)
{
    return QStringLiteral("Member %1").arg(i);
}

// The seeded tasks, their pilots and co-pilots the members by turns.
Task taskNumber(int i)
{
    static const QStringList members = [] {
        QStringList names;
        for (int m = 0; m < memberCount; ++m)
            names.append(nameOf(m));
        return names;
    }();
    return seeding::seededTask(i, members);
}

// Passes every call on and counts it by operation.
class CountingStore final : public DocumentStore {
public:
    explicit CountingStore(DocumentStore &inner) : m_inner(inner) {}

    QMap<QString, int> calls;
    int total() const
    {
        int n = 0;
        for (int c : calls)
            n += c;
        return n;
    }

    QCoro::Task<Document> get(QString path) override { return note("get"), m_inner.get(std::move(path)); }
    QCoro::Task<QList<Document>> list(QString collection) override
    {
        return note("list"), m_inner.list(std::move(collection));
    }
    QCoro::Task<QList<Document>> query(Query query) override { return note("query"), m_inner.query(std::move(query)); }
    QCoro::Task<QString> add(QString collection, Fields fields) override
    {
        return note("add"), m_inner.add(std::move(collection), std::move(fields));
    }
    QCoro::Task<void> set(QString path, Fields fields) override
    {
        return note("set"), m_inner.set(std::move(path), std::move(fields));
    }
    QCoro::Task<void> update(QString path, Fields fields) override
    {
        return note("update"), m_inner.update(std::move(path), std::move(fields));
    }
    QCoro::Task<void> remove(QString path) override { return note("delete"), m_inner.remove(std::move(path)); }
    QCoro::Task<void> commit(QList<Write> writes) override { return note("commit"), m_inner.commit(std::move(writes)); }

private:
    void note(const char *operation) { ++calls[QString::fromLatin1(operation)]; }

    DocumentStore &m_inner;
};

// Every member's user document and a whole copy of the project for each member.
void seed(LocalStore &store)
{
    for (int i = 0; i < memberCount + joiningCount; ++i)
        await(store.set(paths::user(uidOf(i)), {{"name", nameOf(i)},
                                                {"profilePhoto", ""},
                                                {"email", uidOf(i) + "@example.com"},
                                                {"uid", uidOf(i)},
                                                {"noOfProjects", 0}}));
    ProjectCopy copy;
    copy.header = Fields{{"projectId", projectId},
                         {"title", "Telescope"},
                         {"subtitle", "A large one"},
                         {"lead", nameOf(0)},
                         {"copilot", nameOf(1)}};
    for (int m = 0; m < memberCount; ++m)
        copy.members.append({uidOf(m), nameOf(m)});
    for (int i = 0; i < taskCount; ++i)
        copy.tasks.append(taskNumber(i).toJson());
    for (int i = 0; i < commentCount; ++i) {
        Fields comment{{"type", i % 10 ? "text" : "file"},
                       {"comment", QStringLiteral("Note %1 about the mirror cell and its supports").arg(i)},
                       {"username", nameOf(i % memberCount)}};
        if (i % 10 == 0)
            comment.append(QStringLiteral("filename"), Value(QStringLiteral("drawing-%1.pdf").arg(i)));
        comment.append(QStringLiteral("created"), Value::timestampMicros(1700000000000000LL + qint64(i) * 1000000LL));
        copy.comments.append(comment);
    }
    for (int i = 0; i < assetCount; ++i)
        copy.assets.append(Fields{{"type", Value::null()},
                                  {"path", QStringLiteral("https://example.com/docs/%1").arg(i)},
                                  {"pathName", QStringLiteral("Document %1").arg(i)},
                                  {"created", QString::number(1700000000 + i)}});
    for (int i = 0; i < memberCount; ++i)
        await(ProjectCopies(store).writeCopy(uidOf(i), projectId, copy));
}

// What an opening reads.
struct Opened {
    Document header;
    QList<Document> users, members, assets, comments, tasks;
    qsizetype size() const
    {
        return 1 + users.size() + members.size() + assets.size() + comments.size() + tasks.size();
    }
};

// The reads an opening makes, straight on the store, all issued at once.
Opened readDirectly(DocumentStore &store)
{
    return await([](DocumentStore &s, QString uid) -> QCoro::Task<Opened> {
        auto header = s.get(paths::project(uid, projectId));
        auto users = s.list(paths::users());
        auto members = s.list(paths::members(uid, projectId));
        auto assets = s.query(Query::orderedByCreated(paths::assets(uid, projectId), CreatedOrder::Descending));
        auto comments = s.query(Query::orderedByCreated(paths::comments(uid, projectId), CreatedOrder::Ascending));
        auto tasks = s.list(paths::tasks(uid, projectId));
        Opened out;
        out.header = co_await header;
        out.users = co_await users;
        out.members = co_await members;
        out.assets = co_await assets;
        out.comments = co_await comments;
        out.tasks = co_await tasks;
        co_return out;
    }(store, uidOf(0)));
}

bool filled(const ProjectController &c)
{
    auto &p = const_cast<ProjectController &>(c);
    return !c.project().isEmpty() && p.users()->count() == memberCount + joiningCount
           && p.members()->count() == memberCount && p.assets()->count() == assetCount
           && p.comments()->count() == commentCount
           && p.todoTasks()->count() + p.inProgressTasks()->count() + p.completedTasks()->count() == taskCount;
}

// Opens the project on a fresh controller and runs the loop until every list is filled.
double openMs(DocumentStore &store, Navigator &navigator, SnackBars &snackBars)
{
    ProjectController controller(store, navigator, snackBars);
    QEventLoop loop;
    const auto check = [&] {
        if (filled(controller))
            loop.quit();
    };
    QObject::connect(&controller, &ProjectController::projectChanged, &loop, check);
    for (auto *list : {controller.users(), controller.members(), controller.assets(), controller.comments(),
                       controller.todoTasks(), controller.inProgressTasks(), controller.completedTasks()})
        QObject::connect(list, &StoredEntriesModel::countChanged, &loop, check);
    QTimer::singleShot(60000, &loop, [&] {
        std::fprintf(stderr, "the lists were not filled within a minute\n");
        std::exit(1);
    });
    QElapsedTimer timer;
    timer.start();
    controller.updateProjectAndUserId(projectId, uidOf(0));
    if (!filled(controller))
        loop.exec();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    try {
        auto local = LocalStore::open(dir.path());
        QElapsedTimer seeding;
        seeding.start();
        seed(*local);
        std::printf("seeded %d members' copies, %d tasks, %d comments, %d assets in %.1f s\n", memberCount, taskCount,
                    commentCount, assetCount, double(seeding.elapsed()) / 1000);

        Navigator navigator;
        SnackBars snackBars;
        const qsizetype documents = readDirectly(*local).size(); // warms the caches for both
        openMs(*local, navigator, snackBars);
        double bestDirect = std::numeric_limits<double>::max();
        double bestOpen = std::numeric_limits<double>::max();
        for (int i = 0; i < repetitions; ++i) {
            // Taken in turns, each going first every other run, so neither finds the caches warmer.
            if (i % 2)
                bestOpen = std::min(bestOpen, openMs(*local, navigator, snackBars));
            QElapsedTimer timer;
            timer.start();
            const Opened read = readDirectly(*local);
            // (timed up to here: the controller's lists, too, are released after its clock stops)
            bestDirect = std::min(bestDirect, double(timer.nsecsElapsed()) / 1e6);
            if (read.size() != documents) {
                std::fprintf(stderr, "the store gave another number of documents\n");
                return 1;
            }
            if (i % 2 == 0)
                bestOpen = std::min(bestOpen, openMs(*local, navigator, snackBars));
        }
        const double ratio = bestOpen / bestDirect;
        std::printf("open, best of %d: %lld documents, controller until every list is filled %.2f ms, "
                    "straight from the store %.2f ms, ratio %.2f\n",
                    repetitions, qint64(documents), bestOpen, bestDirect, ratio);

        // Ten members join the open project.
        CountingStore counting(*local);
        ProjectController controller(counting, navigator, snackBars);
        controller.updateProjectAndUserId(projectId, uidOf(0));
        {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (filled(controller))
                    loop.quit();
            });
            poll.start(5);
            loop.exec();
        }
        QList<ProjectMember> members;
        for (int i = 0; i < memberCount + joiningCount; ++i)
            members.append({uidOf(i), nameOf(i)});
        counting.calls.clear();
        const qsizetype shownBefore = snackBars.history().size();
        QElapsedTimer timer;
        timer.start();
        await(controller.runManageProjectMembers(nameOf(1), nameOf(0), members, {}, QStringLiteral("A large one"),
                                                 QStringLiteral("Telescope")));
        const double addMs = double(timer.nsecsElapsed()) / 1e6;
        if (snackBars.history().size() != shownBefore + 1
            || snackBars.history().last().title != QStringLiteral("Members updated successfully")) {
            std::fprintf(stderr, "the member change did not succeed\n");
            return 1;
        }
        QStringList breakdown;
        for (auto it = counting.calls.cbegin(); it != counting.calls.cend(); ++it)
            breakdown.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
        std::printf("add %d members: %d store requests (%s; the reload's first read included) in %.1f ms\n",
                    joiningCount, counting.total(), qPrintable(breakdown.join(QStringLiteral(", "))), addMs);
        std::printf("RESULT add_members_requests %d\n", counting.total());
        std::printf("RESULT open_project %.2f\n", ratio);
    } catch (const StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
