// Opens a workspace as start-up does (the database, the store, the local accounts) at a given
// moment and writes one document, so that several of these can open one new workspace together.
// Usage: workspace_opener <workspace> <start at, in ms since the epoch> <tag>
// A failure is printed and ends the program with exit code 2.

#include "backend/auth/local_auth.h"
#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <cstdio>

using namespace orbel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: workspace_opener <workspace> <start at> <tag>\n");
        return 1;
    }
    const qint64 startAt = args[2].toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::usleep(200);
    try {
        auto db = WorkspaceDatabase::open(args[1]);
        LocalStore store(*db);
        LocalAuth auth(*db);
        orbel::test::await(store.set(QStringLiteral("users/") + args[3], Fields{{QStringLiteral("n"), 1}}));
    } catch (const StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
