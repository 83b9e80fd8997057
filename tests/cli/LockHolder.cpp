// A save caught in the middle: takes the lock of the scenario file its one
// argument names, as a save does, says "held" on standard output and waits
// until it is ended. Killed, it leaves its lock file behind, as a save that
// crashed would.

#include <chrono>
#include <cstdio>
#include <thread>

#include <QFile>

#include "files/SaveLock.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lock_holder SCENARIO-FILE\n", stderr);
        return 2;
    }
    SaveLock lock(QFile::decodeName(argv[1]));
    if (const auto error = lock.Take(std::chrono::milliseconds(0))) {
        std::fprintf(stderr, "lock_holder: %s\n", qPrintable(error->Message()));
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}
