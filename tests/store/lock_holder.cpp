// Holds the write lock of a workspace database from a second process: begins a write transaction,
// writes one document, prints "locked", keeps the lock for <milliseconds> and commits. Its
// connection has the function that the indexes of entries are built on, as every Orbel
// connection has.
// Usage: lock_holder <database file> <milliseconds>

#include "backend/store/entry_indexes.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: lock_holder <database file> <milliseconds>\n");
        return 1;
    }
    sqlite3 *db = nullptr;
    const auto ok = [&](int rc) {
        if (rc == SQLITE_OK)
            return true;
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return false;
    };
    if (!ok(sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr)) || !ok(sqlite3_busy_timeout(db, 5000))
        || !ok(orbel::entry_indexes::addFunction(db))
        || !ok(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))
        || !ok(sqlite3_exec(db, "INSERT INTO documents (collection, id, fields) VALUES ('held', 'h1', x'0100')",
                            nullptr, nullptr, nullptr)))
        return 2;
    std::printf("locked\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    if (!ok(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)))
        return 2;
    sqlite3_close(db);
    return 0;
}
