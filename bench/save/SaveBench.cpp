// The store's save of a 1 MiB file, as every save of either front end makes
// it: the file read, then saved with new bytes behind its backup. Beside it,
// the last look alone (the file's bytes read again and compared with those
// read). The store's interface is the one it has had since its first save,
// so the same source measures an older store built beside this one. Saves
// flush to the disk, which their time mostly is and which varies with the
// disk's other work: read the medians of several runs, and count the
// instructions of one save to compare the work itself:
//   save_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//   valgrind --tool=callgrind --toggle-collect='ScenarioStore::Save(*' save_bench --benchmark_filter=BM_Save

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "files/ScenarioStore.h"

namespace {

constexpr qsizetype kFileBytes = 1024 * 1024;

// Scenario-like lines, so that the bytes are no run of one letter.
QByteArray Lines(char mark)
{
    QByteArray bytes;
    bytes.reserve(kFileBytes);
    for (int line = 0; bytes.size() < kFileBytes; ++line) {
        bytes += "  STATUS Landed Moon ; " + QByteArray::number(line) + ' ' + mark + "\r\n";
    }
    bytes.resize(kFileBytes);
    return bytes;
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

void BM_Save(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("craft.scn"));
    const QByteArray versions[] = {Lines('a'), Lines('b')};
    Put(path, versions[0]);
    ScenarioStore store(path);
    if (store.Read()) {
        std::abort();
    }
    int next = 1;
    for (auto _ : state) {
        if (store.Save(versions[next])) {
            std::abort();
        }
        next = 1 - next;
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_LastLook(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("craft.scn"));
    Put(path, Lines('a'));
    ScenarioStore store(path);
    if (store.Read()) {
        std::abort();
    }
    for (auto _ : state) {
        if (store.CheckSave()) {
            std::abort();
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_LastLook)->Unit(benchmark::kMicrosecond);

}  // namespace
