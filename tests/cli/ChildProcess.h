#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A program started by a test: its arguments passed as they are (UTF-8, which
// Windows passes on as UTF-16), standard input empty, standard output and
// error into files. Ended by force when it is dropped while still running.
class ChildProcess {
public:
    // `environment` is the whole environment, "NAME=value" each; an empty
    // path sends that output nowhere.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const std::string& outPath, const std::string& errPath);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) = delete;

    // The environment of this process, "NAME=value" each.
    static std::vector<std::string> CurrentEnvironment();

    // Waits for the end: its exit code, or 128 + the signal that ended it.
    int Wait();
    // Waits at most `time`; whether it ended.
    bool EndsWithin(std::chrono::milliseconds time);
    // Ends it at once, as a crash would, and waits for the end.
    void Kill();

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};
