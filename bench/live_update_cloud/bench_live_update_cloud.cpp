// A project of 2,000 tasks on the Firestore test server, open in a ProjectController on the cloud
// store whose to-do list is drawn by a window; another client (a store of its own, over REST)
// adds one task at a time and changes one. Prints the time from each write to the frame that
// shows it (median of 20 adds), and the documents the watching program read per change: those
// the Listen stream sent plus those its REST reads returned.
// Prints "RESULT live_update_cloud_ms <ms>" and, last, "RESULT live_update_reads <documents>".

#include "backend/store/firestore_codec.h"
#include "backend/store/firestore_store.h"
#include "model/paths.h"
#include "model/project_member.h"
#include "support/await.h"
#include "support/bench_helpers.h"
#include "support/firestore_listen_service.h"
#include "support/firestore_test_server.h"
#include "support/live_todo_list.h"
#include "support/test_tokens.h"

#include <QGuiApplication>
#include <QJsonArray>

#include <cstdio>

using namespace orbel;
using orbel::test::await;

namespace {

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
    const QString tasks = paths::tasks(bench::kLiveUid, bench::kLiveProject);
    server.putDocument(paths::project(bench::kLiveUid, bench::kLiveProject),
                       firestore::encodeFields({{"projectId", bench::kLiveProject},
                                                {"title", "Bench"},
                                                {"subtitle", "s"},
                                                {"lead", "Ada"},
                                                {"copilot", "Bob"}}));
    server.putDocument(paths::member(bench::kLiveUid, bench::kLiveProject, bench::kLiveUid),
                       firestore::encodeFields(memberFields(bench::kLiveUid, QStringLiteral("Ada"))));
    for (int i = 0; i < bench::kLiveTasks; ++i)
        server.putDocument(tasks + QStringLiteral("/t%1").arg(i, 5, 10, QLatin1Char('0')),
                           firestore::encodeFields(bench::liveTask(i)));

    test::TestTokens tokens;
    FirestoreOptions options;
    options.baseUrl = server.apiBaseUrl();
    options.listenUrl = server.listenUrl();
    FirestoreStore store(server.projectId(), tokens.provider(), nullptr, options);
    test::TestTokens otherTokens;
    FirestoreOptions otherOptions;
    otherOptions.baseUrl = server.apiBaseUrl();
    FirestoreStore other(server.projectId(), otherTokens.provider(), nullptr, otherOptions);

    bench::OpenedProject opened(store, bench::kLiveProject, bench::kLiveUid, bench::kLiveTasks, 30000);
    ProjectController &controller = opened.controller;
    // The stream's first listing of every open collection is in before the writes begin.
    bench::waitFor([&] { return server.listen().log().documentsSent >= bench::kLiveTasks + 2; }, 30000);
    bench::waitFor([] { return false; }, 200);
    bench::TodoListWindow window(*controller.todoTasks());

    const qint64 readBefore = documentsRead(server);
    QList<double> delays;
    for (int i = 0; i < bench::kLiveWrites; ++i)
        delays.append(window.untilShown([&] { await(other.add(tasks, bench::liveTask(bench::kLiveTasks + i))); }));
    // A change of a task on show: its card's title.
    const QString first = controller.todoTasks()->documents().first().path();
    await(other.update(first, {{"taskTitle", "Renamed"}}));
    bench::waitFor([&] { return controller.todoTasks()->documents().first().string("taskTitle") == "Renamed"; });
    bench::waitFor([] { return false; }, 200); // anything read late still counts
    const int changes = bench::kLiveWrites + 1;
    const double readsPerChange = double(documentsRead(server) - readBefore) / changes;
    if (controller.todoTasks()->count() != bench::kLiveTasks + bench::kLiveWrites) {
        std::fprintf(stderr, "the writes did not all show\n");
        return 1;
    }

    bench::printDelays("write by another client to frame", delays);
    std::printf("documents read by the watching program for %d changes of one document each: %.2f per change\n",
                changes, readsPerChange);
    std::printf("RESULT live_update_cloud_ms %.1f\n", bench::median(delays));
    std::printf("RESULT live_update_reads %.2f\n", readsPerChange);
    return 0;
}
