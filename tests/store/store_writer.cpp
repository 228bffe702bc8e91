// Writes into a workspace from a second process: adds <count> documents to <collection> with the
// field "writer" = <tag>, and each time also sets the key "<tag><n>" of the document
// "<shared collection>/s<n % 10>".
// Pauses 0.1 ms after each pair of writes. Prints "ready" once the workspace is open and waits for a line on standard
// input before writing. Any store failure is printed and ends the program with exit code 2.

#include "backend/store/local_store.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace orbel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: store_writer <workspace> <collection> <tag> <count> <shared collection>\n");
        return 1;
    }
    const QString collection = args[2];
    const QString tag = args[3];
    const int count = args[4].toInt();
    const QString shared = args[5];
    try {
        auto store = LocalStore::open(args[1]);
        std::printf("ready\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        for (int i = 0; i < count; ++i) {
            orbel::test::await(store->add(collection, Fields{{"writer", tag}, {"n", i}}));
            orbel::test::await(
                store->update(shared + QStringLiteral("/s%1").arg(i % 10), Fields{{tag + QString::number(i), i}}));
            // A short pause between writes, as between a user's actions, gives the other
            // process its turn at the write lock.
            QThread::usleep(100);
        }
    } catch (const StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
