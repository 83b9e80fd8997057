#pragma once

#include <functional>

#include <QString>

class QWidget;
class RuntimeError;

// The one top-level entry every event handler runs through. A RuntimeError
// abandons the handler at the failing step (what it did before stays done)
// and is reported; the program then goes on with the next event.
namespace ErrorTrap {

using Reporter = std::function<void(const QString& title, const RuntimeError& error)>;

// Runs `handler`; a RuntimeError goes to the reporter with the title of
// `window` (or of the window that holds it).
void run(QWidget* window, const std::function<void()>& handler);

// Returns the previous reporter. An empty reporter brings back the default
// one, a modal message box over the window.
Reporter setReporter(Reporter reporter);

}  // namespace ErrorTrap
