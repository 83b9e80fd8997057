// Writing a scenario beside a memcpy of the same number of bytes, so that the
// ratio of the two can be read from one run on any machine. The writer's
// budget is under 100 times the memcpy: a click writes the text once, so
// plain code is worth more than the last nanosecond. Read the medians of
// several runs:
//   writer_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "scenario/ScenarioWriter.h"
#include "tests/support/ExampleSetups.h"

namespace {

// Both runs use the fullest text the window can ask for: 25 lines, both slots occupied.

void BM_WriteScenario(benchmark::State& state)
{
    const VesselSetup setup = OneRequestSetup();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ScenarioWriter::WriteScenario(setup);
        benchmark::DoNotOptimize(text.data());
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteScenario);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const std::string source = ScenarioWriter::WriteScenario(OneRequestSetup());
    std::string target(source.size(), '\0');
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.data());
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}
BENCHMARK(BM_MemcpySameBytes);

}  // namespace
