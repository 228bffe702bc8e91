// A project of 2,000 tasks on the Firestore test server, open in a ProjectController on the cloud
// store whose to-do list is drawn by a window; another client (a store of its own, over REST)
// adds one task at a time and changes one. Prints the time from each write to the frame that
// shows it (median of 20 adds), and the documents the watching program read per change: those
// the Listen stream sent plus those its REST reads returned.
// Prints "RESULT live_update_cloud_ms <ms>" and, last, "RESULT live_update_reads <documents>".

#include "backend/store/firestore_codec.h"
#include "backend/store/firestore_store.h"
#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "model/project_member.h"
#include "model/task.h"
#include "support/await.h"
#include "support/bench_helpers.h"
#include "support/firestore_listen_service.h"
#include "support/firestore_test_server.h"
#include "support/test_tokens.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlContext>
#include <QQuickView>

#include <cstdio>

using namespace orbel;
using orbel::test::await;

namespace {

const QString kProject = QStringLiteral("benchproject00000001");
const QString kUid = QStringLiteral("ada");
constexpr int kTasks = 2000;
constexpr int kWrites = 20;

Task taskNumber(int i)
{
    Task t;
    t.taskTitle = QStringLiteral("Task %1").arg(i);
    t.phase = QStringLiteral("Build");
    t.taskDescription = QStringLiteral("Description of task %1").arg(i);
    t.pilot = QStringLiteral("@Ada");
    t.startDate = QStringLiteral("2026/1/5");
    t.endDate = QStringLiteral("2026/1/9");
    t.priorityLevel = 2;
    t.status = QStringLiteral("todo");
    return t;
}

// What the watching program read so far: the documents the Listen stream sent it, and its REST
// reads (gets, listings, queries; each counted as one document, the least it can cost). The
// other client only writes.
qint64 documentsRead(test::FirestoreTestServer &server)
{
    qint64 restReads = 0;
    for (const test::RecordedRequest &request : server.requests)
        restReads += request.method == "GET" || request.path.endsWith(":runQuery");
    return server.listen().log().documentsSent + restReads;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreenSoftwareUnlessSet();
    QGuiApplication app(argc, argv);
    test::FirestoreTestServer server;
    server.maxPageSize = 300;
    const QString tasks = paths::tasks(kUid, kProject);
    server.putDocument(
        paths::project(kUid, kProject),
        firestore::encodeFields(
            {{"projectId", kProject}, {"title", "Bench"}, {"subtitle", "s"}, {"lead", "Ada"}, {"copilot", "Bob"}}));
    server.putDocument(paths::member(kUid, kProject, kUid),
                       firestore::encodeFields(memberFields(kUid, QStringLiteral("Ada"))));
    for (int i = 0; i < kTasks; ++i)
        server.putDocument(tasks + QStringLiteral("/t%1").arg(i, 5, 10, QLatin1Char('0')),
                           firestore::encodeFields(taskNumber(i).toJson()));

    test::TestTokens tokens;
    FirestoreOptions options;
    options.baseUrl = server.apiBaseUrl();
    options.listenUrl = server.listenUrl();
    FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
    test::TestTokens otherTokens;
    FirestoreOptions otherOptions;
    otherOptions.baseUrl = server.apiBaseUrl();
    FirestoreStore other(server.projectId(), otherTokens.provider(), nullptr, otherOptions);

    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller(store, navigator, snackBars);
    controller.updateProjectAndUserId(kProject, kUid);
    bench::waitFor([&] { return controller.todoTasks()->count() == kTasks; }, 30000);
    // The stream's first listing of every open collection is in before the writes begin.
    bench::waitFor([&] { return server.listen().log().documentsSent >= kTasks + 2; }, 30000);
    bench::waitFor([] { return false; }, 200);

    QQuickView view;
    view.rootContext()->setContextProperty(QStringLiteral("tasks"), controller.todoTasks());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(400, 800);
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick\n"
                                       "ListView { model: tasks; delegate: Text { text: fields.taskTitle } }")));
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] { ++frames; });
    view.show();
    bench::waitFor([&] { return frames > 0; });

    const qint64 readBefore = documentsRead(server);
    QList<double> delays;
    for (int i = 0; i < kWrites; ++i) {
        const int before = controller.todoTasks()->count();
        QElapsedTimer clock;
        clock.start();
        await(other.add(tasks, taskNumber(kTasks + i).toJson()));
        bench::waitFor([&] { return controller.todoTasks()->count() > before; });
        const int framesThen = frames;
        bench::waitFor([&] { return frames > framesThen; }, 2000);
        delays.append(double(clock.nsecsElapsed()) / 1e6);
    }
    // A change of a task on show: its card's title.
    const QString first = controller.todoTasks()->documents().first().path;
    await(other.update(first, {{"taskTitle", "Renamed"}}));
    bench::waitFor([&] { return controller.todoTasks()->documents().first().string("taskTitle") == "Renamed"; });
    bench::waitFor([] { return false; }, 200); // anything read late still counts
    const int changes = kWrites + 1;
    const double readsPerChange = double(documentsRead(server) - readBefore) / changes;
    if (controller.todoTasks()->count() != kTasks + kWrites) {
        std::fprintf(stderr, "the writes did not all show\n");
        return 1;
    }

    std::printf("write by another client to frame, %d writes: min %.1f ms, median %.1f ms, max %.1f ms\n", kWrites,
                *std::min_element(delays.begin(), delays.end()), bench::median(delays),
                *std::max_element(delays.begin(), delays.end()));
    std::printf("documents read by the watching program for %d changes of one document each: %.2f per change\n",
                changes, readsPerChange);
    std::printf("RESULT live_update_cloud_ms %.1f\n", bench::median(delays));
    std::printf("RESULT live_update_reads %.2f\n", readsPerChange);
    return 0;
}
