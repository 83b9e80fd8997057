// Checking a 1 MiB scenario file beside merely reading its bytes through
// std::ifstream, so that the ratio of the two can be read from one run on any
// machine; the goal for reading and checking is three times the reading
// alone. glibc hands freed blocks over 128 KiB back to the system at once, so
// each repetition would pay page faults that depend on the order of earlier
// allocations; keep them instead, and read the medians of several runs:
//   export GLIBC_TUNABLES=glibc.malloc.mmap_threshold=67108864:glibc.malloc.trim_threshold=268435456
//   check_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/BenchFile.h"
#include "scenario/CraftSection.h"
#include "scenario/FindingFilter.h"
#include "scenario/FindingWords.h"
#include "scenario/ScenarioCheck.h"

namespace {

constexpr std::size_t kFileBytes = 1024u * 1024u;

std::string Step(int step, bool inBand)
{
    return std::to_string(inBand ? step % 640 : step);
}

std::string Fixed(double value, int decimals)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return {text.data(), end.ptr};
}

// A crowded scenario as the simulator saves one: orbiting and landed craft
// with their whole state, docked in pairs, modules, comments inside blocks
// and names beyond ASCII. The landed craft stand 60 m apart around the base,
// the orbiting ones fly 70 km apart around the Moon. Each craft has radio
// channels of its own unless `inBand`, when they are spread over the 640 steps
// from 108 to 139.95 MHz, so that thousands are shared; a few pads, places and
// channels are shared anyway, and a few modules are attached wrongly, so that
// the check has findings to word.
std::string CrowdedScenario(bool inBand)
{
    std::string text =
        "BEGIN_DESC\r\nA crowded lunar base.\r\nEND_DESC\r\n"
        "BEGIN_ENVIRONMENT\r\n  System Sol\r\n  Date MJD 60310.5000\r\nEND_ENVIRONMENT\r\n"
        "BEGIN_FOCUS\r\n  Ship Hauler-1\r\nEND_FOCUS\r\n"
        "BEGIN_SHIPS\r\n";
    text.reserve(kFileBytes + 4096);
    for (int i = 1; text.size() < kFileBytes; ++i) {
        const std::string number = std::to_string(i);
        const std::string hauler = (i % 13 == 0 ? "H\xC3\xA4uler-" : "Hauler-") + number;
        text += hauler + ":Hauler\r\n";
        if (i % 7 == 0) {
            text += "  ; crew change on day " + number + "\r\n";
        }
        if (i % 3 == 0) {
            // Every 50th stands where the one before it stands.
            const int place = i % 150 == 0 ? i / 3 - 1 : i / 3;
            text += "  STATUS Landed Moon\r\n";
            text += i % 60 == 0 ? "  BASE Brighton Beach:" + std::to_string(i / 60 % 6 + 1) + "\r\n"
                                : "  POS " + Fixed(-33.4375 + 0.0027 * (place % 40), 7) + " "
                                      + Fixed(41.1184 + 0.002 * static_cast<double>(place / 40), 7) + "\r\n";
            text += "  HEADING 120.00\r\n";
        } else {
            const double angle = 0.04 * i;
            text += "  STATUS Orbiting Moon\r\n"
                    "  RPOS " + Fixed(1838000.0 * std::cos(angle), 2) + " 0.00 " + Fixed(1838000.0 * std::sin(angle), 2)
                    + "\r\n"
                      "  RVEL -1589.754 296.276 -228.838\r\n"
                      "  AROT 12.50 -3.75 140.00\r\n"
                      "  VROT 0.00 0.00 0.00\r\n";
        }
        text += "  PRPLEVEL 0:0.800000 1:1.000000\r\n"
                "  THLEVEL 0:0.000000\r\n"
                "  NAVFREQ " + Step(4 * i, inBand) + " " + Step(4 * i + 1, inBand) + "\r\n"
                "  XPDR " + Step(4 * i + 2, inBand) + "\r\n"
                "  IDS 0:" + Step(i % 100 == 0 ? 4 * i - 2 : 4 * i + 3, inBand) + " 10\r\n"
                "  DOCKINFO 0:0,Hauler-" + std::to_string(i % 2 == 0 ? i - 1 : i + 1) + "\r\n"
                "  RCSMODE 0\r\n"
                "  AFCMODE 7\r\n"
                "END\r\n";
        if (i % 11 == 0) {
            // Every 55th module names its craft with a blank, and the simulator cuts the name.
            const std::string to = i % 55 == 0 ? "Hauler " + number : hauler;
            text += "Crate-" + number + ":Crate\r\n  STATUS Landed Moon\r\n  ATTACHED 0:0," + to + "\r\nEND\r\n";
        }
    }
    text += "END_SHIPS\r\nBEGIN_CAMERA\r\n  TARGET Hauler-1\r\nEND_CAMERA\r\n";
    return text;
}

void BM_ReadBytes(benchmark::State& state)
{
    const BenchFile file("check");
    file.Write(CrowdedScenario(false));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = file.Read();
        benchmark::DoNotOptimize(text.data());
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMicrosecond);

// What any check built on the craft section's reader pays before it looks at a line.
void BM_ReadAndReadSection(benchmark::State& state)
{
    const BenchFile file("check");
    file.Write(CrowdedScenario(false));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = file.Read();
        const auto section = CraftSection::Read(text);
        benchmark::DoNotOptimize(&section);
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadAndReadSection)->Unit(benchmark::kMicrosecond);

// Reading, checking and wording what check prints, as the command does.
// Argument 0: channels of their own; 1: channels in the band, thousands shared.
void BM_ReadAndCheck(benchmark::State& state)
{
    const BenchFile file("check");
    file.Write(CrowdedScenario(state.range(0) != 0));
    const FindingFilter shown;
    std::size_t bytes = 0;
    std::size_t findings = 0;
    for (auto _ : state) {
        const std::string text = file.Read();
        findings = 0;
        for (const ScenarioFinding& finding : ScenarioCheck::Check(text)) {
            if (shown.Shows(finding)) {
                const std::string message = FindingWords::Message(finding);
                benchmark::DoNotOptimize(message.data());
                ++findings;
            }
        }
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ReadAndCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
