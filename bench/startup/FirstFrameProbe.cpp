#include "bench/startup/FirstFrameProbe.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// The theme plugin's path when one is mapped into the process, else "none".
std::string LoadedThemePlugin()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/platformthemes/") != std::string::npos) {
            return line.substr(line.find('/'));
        }
    }
    return "none";
}

}  // namespace

FirstFrameProbe::FirstFrameProbe(long long mainEntryMicros) : m_mainEntryMicros(mainEntryMicros)
{
    QCoreApplication::instance()->installEventFilter(this);
}

long long FirstFrameProbe::NowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the paint event before the window handles it; the zero
    // timer fires once the whole frame, flush to the screen included, is done.
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
        m_painted = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            m_firstFrameMicros = NowMicros();
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

int FirstFrameProbe::Run()
{
    const int status = QCoreApplication::exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("main_entry_us=%lld first_frame_us=%lld max_rss_kib=%ld theme_plugin=%s\n", m_mainEntryMicros,
                m_firstFrameMicros, usage.ru_maxrss, LoadedThemePlugin().c_str());
    return status;
}
