/*
 * Runs the program under test as a child process with its standard output and error sent to files
 * in the temporary folder, then reads those files into a ProgramRun and deletes them. Environment
 * builds each child's variables, TempPath makes the files and Spawn joins the two. Of runs one
 * process and waits for it. Together starts every process before waiting on any. StillRunsAfter
 * passes empty output paths and only asks whether the process has ended within the time given.
 */
#include "tests/cli/ProgramRun.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <utility>

#include "tests/cli/ChildProcess.h"

namespace {

// Variables through which Qt could find a display or a platform.
constexpr std::string_view kDisplayVariables[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

// Keeps every current variable except those starting with a prefix in kDisplayVariables, then
// appends `added` after them, so a caller can still set QT_QPA_PLATFORM itself. With HOME=/h and
// DISPLAY=:0 set, and added {"QT_QPA_PLATFORM=x"}, the result is HOME=/h then QT_QPA_PLATFORM=x.
std::vector<std::string> Environment(const std::vector<std::string>& added)
{
    std::vector<std::string> environment;
    for (const std::string& entry : ChildProcess::CurrentEnvironment()) {
        bool names = false;
        for (const auto display : kDisplayVariables) {
            // Each prefix includes "=", so DISPLAY_X=1 is kept, and WAYLAND_DISPLAY= needs its own
            // entry because it does not start with DISPLAY=.
            names = names || entry.starts_with(display);
        }
        if (!names) {
            environment.push_back(entry);
        }
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// Reads every byte in binary mode, so CR LF line ends reach the test unchanged.
std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A new file of its own in the temporary folder ($TMPDIR on Linux, %TEMP% on Windows).
std::string TempPath(const char* what)
{
    // The atomic counter gives concurrent calls distinct numbers. The seed is drawn once per test
    // process and makes clashes with other test processes unlikely, giving names such as
    // vardun-cli-out-<seed>-0, then -1.
    static std::atomic<unsigned> made{0};
    static const auto seed = std::random_device{}();
    const std::filesystem::path path = std::filesystem::temp_directory_path()
                                       / ("vardun-cli-" + std::string(what) + "-" + std::to_string(seed) + "-"
                                          + std::to_string(made++));
    // Creates the file empty, truncating any file of that name.
    std::ofstream(path, std::ios::binary).flush();
    return path.string();
}

ChildProcess Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::string& outPath, const std::string& errPath)
{
    return {VARDUN_PROGRAM, arguments, Environment(environment), outPath, errPath};
}

}  // namespace

ProgramRun ProgramRun::Of(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                          const std::string& outFile)
{
    // A caller-given outFile is neither read back nor removed, and run.out stays empty.
    const std::string outPath = outFile.empty() ? TempPath("out") : outFile;
    const std::string errPath = TempPath("err");
    ProgramRun run;
    // Wait blocks until the child exits, so both files are complete before they are read.
    run.exitCode = Spawn(arguments, environment, outPath, errPath).Wait();
    if (outFile.empty()) {
        run.out = Contents(outPath);
        std::filesystem::remove(outPath);
    }
    run.err = Contents(errPath);
    std::filesystem::remove(errPath);
    return run;
}

std::vector<ProgramRun> ProgramRun::Together(const std::vector<std::vector<std::string>>& argumentLists,
                                             const std::vector<std::string>& environment)
{
    // Keeps each process with its own paths so they can be read once it has been waited for.
    struct Started {
        ChildProcess process;
        std::string outPath;
        std::string errPath;
    };
    std::vector<Started> started;
    // Every process is spawned before any Wait, so the runs overlap.
    for (const auto& arguments : argumentLists) {
        std::string outPath = TempPath("out");
        std::string errPath = TempPath("err");
        started.push_back({Spawn(arguments, environment, outPath, errPath), outPath, errPath});
    }
    std::vector<ProgramRun> runs;
    // Waits in start order, so runs[i] belongs to argumentLists[i].
    for (Started& run : started) {
        ProgramRun done;
        done.exitCode = run.process.Wait();
        done.out = Contents(run.outPath);
        done.err = Contents(run.errPath);
        std::filesystem::remove(run.outPath);
        std::filesystem::remove(run.errPath);
        runs.push_back(std::move(done));
    }
    return runs;
}

bool ProgramRun::StillRunsAfter(double seconds, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment)
{
    ChildProcess window = Spawn(arguments, environment, {}, {});
    // True when the process has not ended in time. The seconds are truncated to whole
    // milliseconds: 2.5 gives 2500 ms.
    return !window.EndsWithin(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)));
}
