#pragma once

#include <functional>

#include <QString>

class QWidget;

// Messages to the user that are not run-time errors: a refused command, and
// a question before going on. Each is a modal message box over the window,
// titled with its caption; tests swap the boxes for a recorder.
namespace Notice {

enum class Kind { Refusal, Question };

// Answers a message; for a refusal the answer is ignored.
using Responder = std::function<bool(Kind kind, const QString& text)>;

// Tells the user why a command did nothing.
void refuse(QWidget* window, const QString& text);

// Asks a yes-or-no question; true for yes.
bool ask(QWidget* window, const QString& text);

// Returns the previous responder; an empty one brings back the message boxes.
Responder setResponder(Responder responder);

}  // namespace Notice
