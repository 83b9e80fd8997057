#include "tests/cli/ProgramRun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace {

// Variables through which Qt could find a display or a platform.
constexpr std::string_view kDisplayVariables[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

std::vector<std::string> Environment(const std::vector<std::string>& added)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        bool names = false;
        for (const auto display : kDisplayVariables) {
            names = names || entry.starts_with(display);
        }
        if (!names) {
            environment.emplace_back(entry);
        }
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& string : strings) {
        pointers.push_back(string.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string TempPath(const char* what)
{
    std::string path = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/vardun-cli-"
                       + what + "-XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) {
        throw std::runtime_error("mkstemp: " + std::string(std::strerror(errno)));
    }
    close(descriptor);
    return path;
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& outPath, const std::string& errPath)
{
    std::vector<std::string> argv{VARDUN_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = Environment(environment);
    auto argvPointers = Pointers(argv);
    auto envpPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, argvPointers.data(),
                                   envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(failed));
    }
    return pid;
}

int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProgramRun ProgramRun::Of(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                          const std::string& outFile)
{
    const std::string outPath = outFile.empty() ? TempPath("out") : outFile;
    const std::string errPath = TempPath("err");
    const pid_t pid = Spawn(arguments, environment, outPath, errPath);
    int status = 0;
    waitpid(pid, &status, 0);

    ProgramRun run;
    run.exitCode = ExitCodeOf(status);
    if (outFile.empty()) {
        run.out = Contents(outPath);
        std::remove(outPath.c_str());
    }
    run.err = Contents(errPath);
    std::remove(errPath.c_str());
    return run;
}

std::vector<ProgramRun> ProgramRun::Together(const std::vector<std::vector<std::string>>& argumentLists,
                                             const std::vector<std::string>& environment)
{
    struct Started {
        pid_t pid;
        std::string outPath;
        std::string errPath;
    };
    std::vector<Started> started;
    for (const auto& arguments : argumentLists) {
        Started run{-1, TempPath("out"), TempPath("err")};
        run.pid = Spawn(arguments, environment, run.outPath, run.errPath);
        started.push_back(run);
    }
    std::vector<ProgramRun> runs;
    for (const Started& run : started) {
        int status = 0;
        waitpid(run.pid, &status, 0);
        ProgramRun done;
        done.exitCode = ExitCodeOf(status);
        done.out = Contents(run.outPath);
        done.err = Contents(run.errPath);
        std::remove(run.outPath.c_str());
        std::remove(run.errPath.c_str());
        runs.push_back(std::move(done));
    }
    return runs;
}

bool ProgramRun::StillRunsAfter(double seconds, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment)
{
    const pid_t pid = Spawn(arguments, environment, "/dev/null", "/dev/null");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    return true;
}
