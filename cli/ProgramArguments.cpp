/*
 * Gives the program's arguments without its own name, each as a UTF-8 string. On Windows they are
 * read again from the UTF-16 command line, and argc and argv are ignored; elsewhere the bytes of
 * argv are kept as they stand.
 */
#include "cli/ProgramArguments.h"

#include <span>

#ifdef _WIN32
#include <memory>
// shellapi.h needs what windows.h defines.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;
    // If CommandLineToArgvW fails, wide is null and the list comes back empty.
    for (int index = 1; wide && index < count; ++index) {
        const LPCWSTR argument = wide.get()[index];
        // With a length of -1, the size measured includes the terminating NUL.
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, argument, -1, nullptr, 0, nullptr, nullptr);
        // At least one byte, so that pop_back stays valid when the conversion reports zero; the
        // argument then becomes an empty string.
        std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argument, -1, utf8.data(), bytes, nullptr, nullptr);
        utf8.pop_back();  // the terminating NUL
        arguments.push_back(std::move(utf8));
    }
    return arguments;
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    const std::span<char*> all(argv, static_cast<std::size_t>(argc));
    return {all.begin() + (all.empty() ? 0 : 1), all.end()};
}

#endif
