// Decides how the program runs before anything of Qt's GUI exists: with
// arguments it is a command, without them (or with only Qt's own) a window,
// and with the path of a scenario file alone the window on that file.

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "cli/Launch.h"
#include "cli/ProgramArguments.h"
#include "cli/StandardStreams.h"
#include "ui/Application.h"
#include "ui/Startup.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string> utf8 = ProgramArguments(argc, argv);
    const std::vector<std::string_view> arguments(utf8.begin(), utf8.end());

    QString file;
    switch (LaunchChoice::Choose(arguments)) {
    case Launch::CommandLine: {
        StandardStreams streams;
        return CommandLine::Run(arguments, streams.Out(), streams.Err());
    }
    case Launch::NoDisplay: {
        StandardStreams streams;
        streams.Err() << LaunchChoice::kNoDisplayMessage;
        return ExitCode::kFailure;
    }
    case Launch::WindowOnFile: file = QString::fromStdString(utf8.front()); break;
    case Launch::Window: break;
    }

    Application::PrepareProcess();
    Application app(argc, argv);
    const auto window = OpenMainWindow(file);
    return app.exec();
}
