#pragma once

#include <string>
#include <vector>

// The real program run as a process, its arguments passed byte for byte and
// its output caught whole.
struct ProgramRun {
    int exitCode = -1;  // or 128 + the signal that ended it
    std::string out;
    std::string err;

    // Runs the program with `arguments` in the test's environment less every
    // variable that could name a display, plus `environment` ("NAME=value"
    // each). Standard output goes to `outFile` when one is given.
    static ProgramRun Of(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                         const std::string& outFile = {});

    // Runs the program once for each list of arguments, every run started
    // before the first is waited for, so that they run at the same time.
    static std::vector<ProgramRun> Together(const std::vector<std::vector<std::string>>& argumentLists,
                                            const std::vector<std::string>& environment = {});

    // Starts the window the same way and reports whether it still runs after
    // `seconds`, then stops it. A window that could not open has ended by then.
    static bool StillRunsAfter(double seconds, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment);
};
