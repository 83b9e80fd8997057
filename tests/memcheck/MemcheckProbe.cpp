// Starts the window exactly as the program does, runs one Generate through a
// click and closes the window: the run that valgrind watches for leaks and
// for reads and writes of memory the program does not own.

#include <iostream>

#include <QScreen>
#include <QTest>

#include "scenario/ScenarioWriter.h"
#include "ui/Application.h"
#include "ui/form/MultiLineTextBox.h"
#include "ui/form/PictureBox.h"
#include "ui/frmMain.h"

int main(int argc, char* argv[])
{
    Application::PrepareProcess();
    Application app(argc, argv);

    frmMain window;
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::cerr << "the window was never shown\n";
        return 1;
    }

    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("PicGenerate")), Qt::LeftButton);

    VesselSetup startUp;
    startUp.VesselName = "Vardun";
    startUp.StatusText = "Landed";
    const std::string expected = ScenarioWriter::WriteScenario(startUp);
    const std::string shown = window.findChild<MultiLineTextBox*>(QStringLiteral("txtScenario"))->utf8Text();
    if (shown != expected) {
        std::cerr << "Generate wrote\n" << shown << "\ninstead of\n" << expected << '\n';
        return 1;
    }

    window.close();
    QCoreApplication::processEvents();
    return 0;
}
