// The program's own start-up, step for step, stopped at its first frame.

#include "bench/startup/FirstFrameProbe.h"
#include "ui/Application.h"
#include "ui/Startup.h"

int main(int argc, char* argv[])
{
    const long long entered = FirstFrameProbe::NowMicros();
    Application::PrepareProcess();
    Application app(argc, argv);
    FirstFrameProbe probe(entered);

    const auto window = OpenMainWindow();
    return probe.Run();
}
