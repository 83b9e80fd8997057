#include "ui/form/ErrorTrap.h"

#include <utility>

#include <QMessageBox>
#include <QWidget>

#include "ui/form/RuntimeError.h"

namespace {

void ShowMessageBox(QWidget* window, const QString& title, const RuntimeError& error)
{
    const QString text = QStringLiteral("Run-time error '%1':\n\n%2")
                             .arg(QString::number(error.Code()), QString::fromStdString(error.what()));
    QMessageBox::critical(window, title, text);
}

ErrorTrap::Reporter& CurrentReporter()
{
    static ErrorTrap::Reporter reporter;
    return reporter;
}

} // namespace

void ErrorTrap::Run(QWidget* window, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RuntimeError& error) {
        const QString title = window != nullptr ? window->window()->windowTitle() : QString();
        const Reporter& reporter = CurrentReporter();
        if (reporter) {
            reporter(title, error);
        } else {
            ShowMessageBox(window, title, error);
        }
    }
}

ErrorTrap::Reporter ErrorTrap::SetReporter(Reporter reporter)
{
    return std::exchange(CurrentReporter(), std::move(reporter));
}
