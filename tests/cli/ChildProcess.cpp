/*
 * Starts a program with standard input empty and standard output and error sent to files, then
 * waits for it, polls it with a time limit or kills it. One branch uses the Windows process API,
 * the other posix_spawn and waitpid. The constructor builds the arguments and environment in the
 * form its platform takes and keeps only a handle to the process in m_handle. Wait, EndsWithin and
 * Kill all go through that handle, and the destructor kills a child that is still running.
 */
#include "tests/cli/ChildProcess.h"

#include <stdexcept>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's "NAME=value" strings, ended by a null pointer; CurrentEnvironment reads it.
extern char** environ;
#endif

#ifdef _WIN32

namespace {

// Two calls: the first gives the count of UTF-16 units, and the second fills a string of that
// size. The length is passed explicitly, so no terminator is counted or written.
std::wstring Wide(const std::string& utf8)
{
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// With -1 the input is read up to its terminator, and the count includes it; pop_back drops that
// terminator from the result.
std::string Utf8(const wchar_t* wide)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// One argument as the C runtime splits a command line: in quotes, with the
// backslashes before a quote, and a quote itself, escaped.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, plus one to escape the quote; before any other
        // character they stay as they are. So a\"b becomes "a\\\"b".
        quoted.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += character;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Opens path as a handle that the child can inherit; an empty path opens the NUL device. All share
// flags are set, so the test can open the file while the child holds it.
HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle = CreateFileW(path.empty() ? L"NUL" : Wide(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + path);
    }
    return handle;
}

}  // namespace

struct ChildProcess::Handle {
    HANDLE process;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& outPath,
                           const std::string& errPath)
{
    std::wstring commandLine = Quoted(Wide(program));
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(Wide(argument));
    }
    // Each "NAME=value" ends in a NUL, and one more NUL ends the block, in UTF-16 as
    // CREATE_UNICODE_ENVIRONMENT declares.
    std::wstring block;
    for (const std::string& variable : environment) {
        block += Wide(variable) + L'\0';
    }
    block += L'\0';

    const HANDLE in = Inheritable({}, GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = Inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started{};
    // TRUE hands the three inheritable handles to the child. The command line is passed as a
    // writable buffer, which CreateProcessW requires.
    const BOOL made = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                     block.data(), nullptr, &startup, &started);
    // The child holds its own copies. Closing the parent's copies keeps the files from staying
    // open in the test process, whether or not the start worked.
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!made) {
        throw std::runtime_error("cannot start " + program);
    }
    CloseHandle(started.hThread);
    m_handle = std::make_unique<Handle>(Handle{started.hProcess});
}

ChildProcess::~ChildProcess()
{
    // A moved-from object has no handle. A child that is still running is ended before its handle
    // is closed.
    if (m_handle) {
        Kill();
        CloseHandle(m_handle->process);
    }
}

std::vector<std::string> ChildProcess::CurrentEnvironment()
{
    std::vector<std::string> environment;
    wchar_t* const strings = GetEnvironmentStringsW();
    // The block is a run of NUL-ended strings, ended by an empty one.
    for (const wchar_t* variable = strings; *variable != L'\0'; variable += wcslen(variable) + 1) {
        environment.push_back(Utf8(variable));
    }
    FreeEnvironmentStringsW(strings);
    return environment;
}

int ChildProcess::Wait()
{
    WaitForSingleObject(m_handle->process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(m_handle->process, &code);
    return static_cast<int>(code);
}

bool ChildProcess::EndsWithin(std::chrono::milliseconds time)
{
    return WaitForSingleObject(m_handle->process, static_cast<DWORD>(time.count())) == WAIT_OBJECT_0;
}

void ChildProcess::Kill()
{
    // A zero wait only polls. The wait after TerminateProcess makes sure the process has ended
    // before Kill returns.
    if (!EndsWithin(std::chrono::milliseconds(0))) {
        TerminateProcess(m_handle->process, 1);
        WaitForSingleObject(m_handle->process, INFINITE);
    }
}

#else

namespace {

// Builds the null-ended char* array that posix_spawn takes, pointing into strings. Those strings
// must outlive the spawn and must not change size meanwhile.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& string : strings) {
        pointers.push_back(string.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int ExitCodeOf(int status)
{
    // A normal exit gives its status, and a signal gives 128 plus its number, so SIGKILL (9) gives
    // 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// ended and status keep the result of the one waitpid that reaps the child, because a reaped pid
// cannot be waited for again.
struct ChildProcess::Handle {
    pid_t pid;
    bool ended = false;
    int status = 0;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& outPath,
                           const std::string& errPath)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Copied because data() on a const string is const char*, while posix_spawn takes char*. argv
    // and envp live until after the spawn.
    std::vector<std::string> envp = environment;
    auto argvPointers = Pointers(argv);
    auto envpPointers = Pointers(envp);
    const std::string out = outPath.empty() ? "/dev/null" : outPath;
    const std::string err = errPath.empty() ? "/dev/null" : errPath;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child before the program starts; each output is created or
    // truncated with mode 0600.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so program must be a path. It returns an error number
    // instead of setting errno.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
    }
    m_handle = std::make_unique<Handle>(Handle{pid});
}

ChildProcess::~ChildProcess()
{
    if (m_handle) {
        Kill();
    }
}

std::vector<std::string> ChildProcess::CurrentEnvironment()
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    return environment;
}

int ChildProcess::Wait()
{
    if (!m_handle->ended) {
        waitpid(m_handle->pid, &m_handle->status, 0);
        m_handle->ended = true;
    }
    return ExitCodeOf(m_handle->status);
}

bool ChildProcess::EndsWithin(std::chrono::milliseconds time)
{
    // Polls every 20 ms with WNOHANG until the child ends or the deadline passes. waitpid is tried
    // before the deadline test, so a zero time still checks once.
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (!m_handle->ended) {
        if (waitpid(m_handle->pid, &m_handle->status, WNOHANG) == m_handle->pid) {
            m_handle->ended = true;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return true;
}

void ChildProcess::Kill()
{
    if (!m_handle->ended) {
        // SIGKILL cannot be caught. Wait then reaps the child, so no zombie is left.
        kill(m_handle->pid, SIGKILL);
        Wait();
    }
}

#endif

// Defaulted here, where Handle is complete, as std::unique_ptr's destructor requires. The
// moved-from object is left with a null handle.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept = default;
