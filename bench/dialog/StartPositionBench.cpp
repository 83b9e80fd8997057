// Opening the start position dialog (its command, Ctrl+L) over a scenario file of 100
// other craft, 60 on the ground around the base and 40 in orbit, until the
// dialog and its map are drawn: the current file read, the pads' holders and
// the other craft's places found, the map set up and painted. Run offscreen:
//   QT_QPA_PLATFORM=offscreen start_position_bench --benchmark_repetitions=10

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTemporaryDir>

#include "ui/FindingsNotice.h"
#include "ui/StartPositionDialog.h"
#include "ui/form/Notice.h"
#include "ui/frmMain.h"

namespace {

std::string HundredCraft()
{
    std::string file =
        "BEGIN_SHIPS\nVardun:Vardun\n  STATUS Landed Moon\n  BASE Brighton Beach:3\n  HEADING 65.00\nEND\n";
    char line[160];
    for (int craft = 0; craft < 60; ++craft) {
        // Rings of craft 400 to 1,000 m out, clear of the pads.
        const double angle = craft * 0.61;
        const double metres = 400.0 + craft * 10.0;
        std::snprintf(line, sizeof line, "Lander%d:Pusher\n  STATUS Landed Moon\n  POS %.7f %.7f\nEND\n", craft,
                      -33.4375 + metres * std::cos(angle) / 22'849.7552,
                      41.125 + metres * std::sin(angle) / 30'333.8224);
        file += line;
    }
    for (int craft = 0; craft < 40; ++craft) {
        const double radius = 1'738'000.0 + 50'000.0 + craft * 20'000.0;
        const double angle = craft * 0.37;
        std::snprintf(line, sizeof line,
                      "Probe%d:Pusher\n  STATUS Orbiting Moon\n  RPOS %.2f %.2f 0.00\n  RVEL 0.00 0.00 1600.00\nEND\n",
                      craft, radius * std::cos(angle), radius * std::sin(angle));
        file += line;
    }
    return file + "END_SHIPS\n";
}

void BM_OpenStartPositionDialog(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hundred.scn"));
    std::ofstream(path.toStdString(), std::ios::binary) << HundredCraft();
    // Whatever the file's check finds is not what is measured.
    FindingsNotice::setTaker([](FindingsNotice&) {});
    Notice::setResponder([](Notice::Kind, const QString&) { return true; });
    frmMain window;
    window.show();
    window.OpenFile(path);
    QAction* command = nullptr;
    for (QAction* action : window.actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_L)) {
            command = action;
        }
    }
    if (command == nullptr) {
        state.SkipWithError("no command has Ctrl+L");
        return;
    }
    for (auto _ : state) {
        command->trigger();
        auto* dialog = window.findChild<StartPositionDialog*>();
        if (dialog == nullptr || !dialog->isVisible()) {
            state.SkipWithError("the dialog did not open");
            break;
        }
        benchmark::DoNotOptimize(dialog->grab());
        state.PauseTiming();
        state.counters["width"] = dialog->width();
        state.counters["height"] = dialog->height();
        dialog->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStartPositionDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
