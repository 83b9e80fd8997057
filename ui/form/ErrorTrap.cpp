/*
 * Runs each handler inside a try block and turns whatever it throws into a RuntimeError. Report
 * then passes that error, with the window's caption, to the reporter that setReporter installed,
 * or shows a critical message box when none is installed. Report and setReporter share one
 * reporter slot, a function-local static.
 */
#include "ui/form/ErrorTrap.h"

#include <exception>
#include <string>
#include <utility>

#include <QMessageBox>
#include <QVariant>
#include <QWidget>

#include "ui/form/RuntimeError.h"

namespace ErrorTrap {

namespace {

void ShowMessageBox(QWidget* window, const QString& title, const RuntimeError& error)
{
    const QString text = QStringLiteral("Run-time error '%1':\n\n%2")
                             .arg(QString::number(error.code()), QString::fromStdString(error.what()));
    QMessageBox::critical(window, title, text);
}

Reporter& CurrentReporter()
{
    // Starts empty; an empty std::function tests false in Report, which then falls back to the
    // message box.
    static Reporter reporter;
    return reporter;
}

void Report(QWidget* window, const RuntimeError& error)
{
    // The window's caption, when it has one apart from a title that names a file.
    QString title;
    if (window != nullptr) {
        const QVariant caption = window->window()->property("caption");
        // The lookup goes to the top-level window, not the widget passed in, and a valid "caption"
        // property wins even when its text is empty.
        title = caption.isValid() ? caption.toString() : window->window()->windowTitle();
    }
    const Reporter& reporter = CurrentReporter();
    if (reporter) {
        reporter(title, error);
    } else {
        ShowMessageBox(window, title, error);
    }
}

}  // namespace

void run(QWidget* window, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RuntimeError& error) {
        Report(window, error);
    } catch (const std::exception& error) {
        // Any other standard exception keeps its what() text behind the "Internal error: " prefix;
        // anything else gets the bare prefix text.
        Report(window, RuntimeError(RuntimeError::InternalError, std::string("Internal error: ") + error.what()));
    } catch (...) {
        Report(window, RuntimeError(RuntimeError::InternalError, "Internal error"));
    }
}

Reporter setReporter(Reporter reporter)
{
    return std::exchange(CurrentReporter(), std::move(reporter));
}

}  // namespace ErrorTrap
