#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

// Messages to the user that are not run-time errors: a refused command, a
// question before going on, a warning about work done, an offer to try again,
// and a word about the program. Each is a modal message box over the window,
// titled with its caption (the window's "caption" property when it has one,
// since its title may name a file); tests swap the boxes for a recorder.
// Details (a diff, a list of findings) show in a fixed-width font, large
// enough to read lines of 80 characters.
namespace Notice {

enum class Kind { Refusal, Question, Information, Warning, Retry };

// Answers a message; only the answers to a question (yes) and an offer to try again (retry) count.
using Responder = std::function<bool(Kind kind, const QString& text)>;

// Tells the user why a command did nothing.
void refuse(QWidget* window, const QString& text);

// Asks a yes-or-no question; true for yes.
bool ask(QWidget* window, const QString& text);

// The same, with a list the user may open under Details; a responder sees it
// after the text.
bool ask(QWidget* window, const QString& text, const QString& details);

// Tells the user of something amiss in what a command did; the command is done.
void warn(QWidget* window, const QString& text);

// The same, with a list the user may open under Details.
void warn(QWidget* window, const QString& text, const QString& details);

// Says why a command cannot go on yet and offers to try again: Retry or Cancel;
// true for Retry.
bool retry(QWidget* window, const QString& text);

// Shows a message that asks nothing, titled `title` instead of the window's caption.
void inform(QWidget* window, const QString& title, const QString& text);

// Returns the previous responder; an empty one brings back the message boxes.
Responder setResponder(Responder responder);

// Picks one of several items; nothing when the user cancels.
using Chooser = std::function<std::optional<int>(const QString& text, const QStringList& items)>;

// Asks the user to pick one of `items`, the first offered, in a dialog
// titled `title`, which says what is being picked.
std::optional<int> choose(QWidget* window, const QString& title, const QString& text, const QStringList& items);

// Returns the previous chooser; an empty one brings back the dialog.
Chooser setChooser(Chooser chooser);

// Answers a question of several answers besides Cancel: the index of the
// option taken, nothing for Cancel.
using Decider = std::function<std::optional<int>(const QString& text, const QStringList& options)>;

// Asks a question whose answers are `options`, each a button, and Cancel;
// `details`, if any, under Details, which a decider sees after the text.
std::optional<int> decide(QWidget* window, const QString& text, const QStringList& options,
                          const QString& details = {});

// Asks whether to save changes before they are set aside, with the desktop's
// buttons Save, Discard and Cancel; a decider is offered "Save" and "Discard".
enum class Unsaved { Save, Discard, Cancel };
Unsaved askToSave(QWidget* window, const QString& text);

// Returns the previous decider; an empty one brings back the message boxes.
Decider setDecider(Decider decider);

}  // namespace Notice
