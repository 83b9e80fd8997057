// The program's start-up as in ProgramMain.cpp, then two names committed to
// the name box as an input method commits them, each until the window is
// painted again: a Latin one, then the first in a script the carried fonts
// lack, for which the system's fonts are read. Prints how long each took and
// the peak memory after both.

#include <cstdio>
#include <sys/resource.h>

#include <QInputMethodEvent>
#include <QLineEdit>

#include "bench/startup/FirstFrameProbe.h"
#include "ui/Application.h"
#include "ui/Startup.h"

namespace {

// Microseconds from committing `name` to the repainted window.
long long Commit(frmMain& window, const QString& name)
{
    const long long start = FirstFrameProbe::NowMicros();
    QInputMethodEvent commit;
    commit.setCommitString(name);
    QCoreApplication::sendEvent(window.findChild<QLineEdit*>(QStringLiteral("txtName")), &commit);
    window.repaint();
    return FirstFrameProbe::NowMicros() - start;
}

}  // namespace

int main(int argc, char* argv[])
{
    const long long entered = FirstFrameProbe::NowMicros();
    Application::PrepareProcess();
    Application app(argc, argv);
    FirstFrameProbe probe(entered);

    const auto window = OpenMainWindow();
    const int status = probe.Run();

    const long long latin = Commit(*window, QStringLiteral("Vardun-Two"));
    const long long foreign = Commit(*window, QStringLiteral("北京"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("latin_name_us=%lld foreign_name_us=%lld foreign_max_rss_kib=%ld\n", latin, foreign, usage.ru_maxrss);
    return status;
}
