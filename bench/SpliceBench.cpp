// Saving a craft into a 1 MiB scenario file beside merely copying the file
// through std::ifstream and std::ofstream, so that the ratio of the two can be
// read from one run on any machine. Both read the file and write one of the
// same size; the save also reads the craft section, splices the craft in and
// writes the new text piece by piece, as the program does. The budget is three
// times the copy. Read the medians of several runs:
//   splice_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

#include "bench/BenchFile.h"
#include "scenario/ScenarioFile.h"
#include "tests/support/ExampleSetups.h"

namespace {

constexpr std::size_t kFileBytes = 1024u * 1024u;

// A busy scenario: many haulers of another class, some with crates attached,
// comments, names beyond ASCII, and the craft being saved, with its two
// modules, half way through. As in the files the simulator saves, no blank or
// comment line stands between blocks.
std::string BusyScenario()
{
    std::string text =
        "BEGIN_DESC\r\nA crowded lunar base.\r\nEND_DESC\r\n"
        "BEGIN_ENVIRONMENT\r\n  System Sol\r\n  Date MJD 60310.5000\r\nEND_ENVIRONMENT\r\n"
        "BEGIN_FOCUS\r\n  Ship Hauler-1\r\nEND_FOCUS\r\n"
        "BEGIN_SHIPS\r\n";
    text.reserve(kFileBytes + 4096);
    bool craftWritten = false;
    for (int i = 1; text.size() < kFileBytes; ++i) {
        const std::string hauler = (i % 13 == 0 ? "H\xC3\xA4uler-" : "Hauler-") + std::to_string(i);
        text += hauler + ":Hauler\r\n";
        if (i % 7 == 0) {
            text += "; crew change on day " + std::to_string(i) + "\r\n";
        }
        text +=
            "  STATUS Landed Moon\r\n"
            "  BASE Brighton Beach:2\r\n"
            "  HEADING 120.00\r\n"
            "  FUEL 0.8\r\n"
            "  NAVFREQ 0 0\r\n"
            "END\r\n";
        if (i % 11 == 0) {
            text += "Crate-" + std::to_string(i) + ":Crate\r\n  STATUS Landed Moon\r\n  ATTACHED 0:0," + hauler
                    + "\r\nEND\r\n";
        }
        if (!craftWritten && text.size() > kFileBytes / 2) {
            text += ScenarioWriter::WriteScenario(OneRequestSetup());
            craftWritten = true;
        }
    }
    text += "END_SHIPS\r\nBEGIN_CAMERA\r\n  TARGET Hauler-1\r\nEND_CAMERA\r\n";
    return text;
}

void BM_ReadSpliceWrite(benchmark::State& state)
{
    const BenchFile input("splice-in");
    const BenchFile output("splice-out");
    input.Write(BusyScenario());
    // Another fuel level than the file holds, so that the save has something to change.
    VesselSetup setup = OneRequestSetup();
    setup.Fuel = 12;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = input.Read();
        const auto saved = ScenarioFile::Save(text, setup);
        if (!std::holds_alternative<SavedCraft>(saved)) {
            state.SkipWithError(std::get<ScenarioConflict>(saved).Message().c_str());
            break;
        }
        std::ofstream out(output.Path(), std::ios::binary | std::ios::trunc);
        for (const std::string_view piece : ScenarioFile::Pieces(text, std::get<SavedCraft>(saved))) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadSpliceWrite)->Unit(benchmark::kMillisecond);

void BM_ReadWriteSameBytes(benchmark::State& state)
{
    const BenchFile input("splice-in");
    const BenchFile output("splice-out");
    input.Write(BusyScenario());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = input.Read();
        output.Write(text);
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadWriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
