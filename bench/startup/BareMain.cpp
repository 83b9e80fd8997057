// The floor: an empty window of the program's size, in an application set up
// only as far as the program's process preparation goes, so that the theme
// plugin stays out here too.

#include <QApplication>
#include <QWidget>

#include "bench/startup/FirstFrameProbe.h"
#include "ui/Layout.h"

int main(int argc, char* argv[])
{
    const long long entered = FirstFrameProbe::NowMicros();
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    FirstFrameProbe probe(entered);

    QWidget window;
    window.resize(Layout::kClientSize);
    window.show();
    return probe.Run();
}
