#pragma once

#include <functional>

#include <QString>

class QWidget;
class RuntimeError;

// The one top-level entry every event handler runs through. An exception of
// any type abandons the handler at the failing step (what it did before stays
// done) and is reported; the program then goes on with the next event. A
// RuntimeError is reported as it is; any other exception, which no step
// throws on purpose, as RuntimeError::InternalError with what it says of
// itself, if anything.
namespace ErrorTrap {

using Reporter = std::function<void(const QString& title, const RuntimeError& error)>;

// Runs `handler`; whatever it throws goes to the reporter, as a RuntimeError,
// with the caption of `window` (or of the window that holds it): its "caption" property, else its title.
void run(QWidget* window, const std::function<void()>& handler);

// Returns the previous reporter. An empty reporter brings back the default
// one, a modal message box over the window.
Reporter setReporter(Reporter reporter);

}  // namespace ErrorTrap
