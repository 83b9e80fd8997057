// Decides how the program runs before anything of Qt's GUI exists: with
// arguments it is a command, without them (or with only Qt's own) a window.

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/Launch.h"
#include "ui/Application.h"
#include "ui/Startup.h"

int main(int argc, char* argv[])
{
    const std::span<char*> all(argv, static_cast<std::size_t>(argc));
    const std::vector<std::string_view> arguments(all.begin() + (all.empty() ? 0 : 1), all.end());

    switch (LaunchChoice::Choose(arguments)) {
    case Launch::CommandLine:
#ifdef _WIN32
        // The text ends its lines in CR LF itself; text mode would add a CR to each.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        return CommandLine::Run(arguments, std::cout, std::cerr);
    case Launch::NoDisplay: std::cerr << LaunchChoice::kNoDisplayMessage; return ExitCode::kFailure;
    case Launch::Window: break;
    }

    Application::PrepareProcess();
    Application app(argc, argv);
    const auto window = OpenMainWindow();
    return app.exec();
}
