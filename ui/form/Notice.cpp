/*
 * Each message first goes to the hook installed for its kind, and only when that hook is empty
 * does a modal Qt dialog titled by TitleOf appear. The responder serves refuse, ask, warn, retry
 * and inform; the chooser serves choose; the decider serves decide and askToSave. Each hook lives
 * in a function-local static and is swapped with std::exchange, so a caller can put back the one
 * it replaced. Details reach a hook appended to the text by WithDetails, and reach a dialog
 * through SetDetails, which restyles the box's details field.
 */
#include "ui/form/Notice.h"

#include <utility>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace Notice {

namespace {

Responder& CurrentResponder()
{
    static Responder responder;
    return responder;
}

Chooser& CurrentChooser()
{
    static Chooser chooser;
    return chooser;
}

Decider& CurrentDecider()
{
    static Decider decider;
    return decider;
}

QString TitleOf(QWidget* window)
{
    if (window == nullptr) {
        return {};
    }
    const QVariant caption = window->window()->property("caption");
    return caption.isValid() ? caption.toString() : window->window()->windowTitle();
}

// What a responder is shown of a message with details.
QString WithDetails(const QString& text, const QString& details)
{
    // Empty details leave the text as it is; otherwise one blank line separates the text from the
    // details.
    return details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
}

// Details hold diffs and lists whose columns line up; the box's own text
// field is a few lines of the proportional font.
void SetDetails(QMessageBox& box, const QString& details)
{
    constexpr int kColumns = 80;
    constexpr int kLines = 16;
    box.setDetailedText(details);
    // The QTextEdit found here is the field QMessageBox creates for detailed text; if none turns
    // up, the details keep the box's own styling.
    auto* field = box.findChild<QTextEdit*>();
    if (field == nullptr) {
        return;
    }
    field->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    field->setLineWrapMode(QTextEdit::NoWrap);
    const QFontMetrics metrics(field->font());
    // Both sides' frame plus both document margins; for example, a frame of 1 and a margin of 4
    // add 2 + 8 = 10 pixels.
    const int frame = 2 * field->frameWidth() + 2 * static_cast<int>(field->document()->documentMargin());
    // The height is fixed at 16 lines; with a line spacing of 15 pixels and the 10-pixel frame
    // above, that is 16 × 15 + 10 = 250 pixels.
    field->setFixedHeight(kLines * metrics.lineSpacing() + frame);
    // In a fixed-width font every glyph is as wide as '0', so 80 of them plus the frame and a
    // vertical scroll bar fit a full 80-column line without wrapping.
    field->setMinimumWidth(kColumns * metrics.horizontalAdvance(QLatin1Char('0')) + frame
                           + field->verticalScrollBar()->sizeHint().width());
}

QMessageBox::StandardButton ShowWithDetails(QWidget* window, QMessageBox::Icon icon, const QString& text,
                                            const QString& details, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, TitleOf(window), text, buttons, window);
    SetDetails(box, details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void refuse(QWidget* window, const QString& text)
{
    if (const Responder& responder = CurrentResponder()) {
        // The responder's return value is ignored for a refusal; only the text is handed over.
        responder(Kind::Refusal, text);
        return;
    }
    QMessageBox::warning(window, TitleOf(window), text);
}

bool ask(QWidget* window, const QString& text)
{
    if (const Responder& responder = CurrentResponder()) {
        return responder(Kind::Question, text);
    }
    return QMessageBox::question(window, TitleOf(window), text) == QMessageBox::Yes;
}

bool ask(QWidget* window, const QString& text, const QString& details)
{
    // Empty details fall back to the plain question, so a responder sees no trailing blank line.
    if (details.isEmpty()) {
        return ask(window, text);
    }
    if (const Responder& responder = CurrentResponder()) {
        return responder(Kind::Question, WithDetails(text, details));
    }
    return ShowWithDetails(window, QMessageBox::Question, text, details, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void warn(QWidget* window, const QString& text, const QString& details)
{
    // Empty details take the plain warning path, for the same reason as in ask.
    if (details.isEmpty()) {
        warn(window, text);
        return;
    }
    if (const Responder& responder = CurrentResponder()) {
        responder(Kind::Warning, WithDetails(text, details));
        return;
    }
    ShowWithDetails(window, QMessageBox::Warning, text, details, QMessageBox::Ok);
}

void warn(QWidget* window, const QString& text)
{
    if (const Responder& responder = CurrentResponder()) {
        responder(Kind::Warning, text);
        return;
    }
    QMessageBox::warning(window, TitleOf(window), text);
}

bool retry(QWidget* window, const QString& text)
{
    if (const Responder& responder = CurrentResponder()) {
        return responder(Kind::Retry, text);
    }
    return QMessageBox::warning(window, TitleOf(window), text, QMessageBox::Retry | QMessageBox::Cancel,
                                QMessageBox::Retry)
           == QMessageBox::Retry;
}

void inform(QWidget* window, const QString& title, const QString& text)
{
    if (const Responder& responder = CurrentResponder()) {
        // Only the text reaches the responder; the title is shown only in the about box.
        responder(Kind::Information, text);
        return;
    }
    QMessageBox::about(window, title, text);
}

Responder setResponder(Responder responder)
{
    return std::exchange(CurrentResponder(), std::move(responder));
}

std::optional<int> choose(QWidget* window, const QString& title, const QString& text, const QStringList& items)
{
    if (const Chooser& chooser = CurrentChooser()) {
        return chooser(text, items);
    }
    bool picked = false;
    // Current item 0 and not editable; picked stays false when the user cancels.
    const QString item = QInputDialog::getItem(window, title, text, items, 0, false, &picked);
    if (!picked) {
        return std::nullopt;
    }
    // indexOf finds the first match, so when items repeat a text, the pick maps to its first
    // occurrence.
    return static_cast<int>(items.indexOf(item));
}

Chooser setChooser(Chooser chooser)
{
    return std::exchange(CurrentChooser(), std::move(chooser));
}

std::optional<int> decide(QWidget* window, const QString& text, const QStringList& options, const QString& details)
{
    if (const Decider& decider = CurrentDecider()) {
        return decider(WithDetails(text, details), options);
    }
    // Cancel is the box's only standard button; the options are added after it with AcceptRole and
    // in order, so positions in buttons match indexes in options.
    QMessageBox box(QMessageBox::Question, TitleOf(window), text, QMessageBox::Cancel, window);
    if (!details.isEmpty()) {
        SetDetails(box, details);
    }
    QList<QAbstractButton*> buttons;
    for (const QString& option : options) {
        buttons << box.addButton(option, QMessageBox::AcceptRole);
    }
    // When options is empty, value(0) gives nullptr rather than reading past the end of the list.
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(0)));
    box.exec();
    // Cancel is not in buttons, so indexOf gives -1 for it, and that becomes nullopt.
    const auto index = buttons.indexOf(box.clickedButton());
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

Unsaved askToSave(QWidget* window, const QString& text)
{
    if (const Decider& decider = CurrentDecider()) {
        const std::optional<int> answer = decider(text, {QStringLiteral("Save"), QStringLiteral("Discard")});
        // nullopt maps to Cancel, 0 to Save, and any other index to Discard; for example, an
        // answer of 1 means Discard.
        return !answer ? Unsaved::Cancel : *answer == 0 ? Unsaved::Save : Unsaved::Discard;
    }
    // Save is the default button; any result other than Save or Discard, such as closing the box,
    // counts as Cancel.
    switch (QMessageBox::warning(window, TitleOf(window), text,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save: return Unsaved::Save;
    case QMessageBox::Discard: return Unsaved::Discard;
    default: return Unsaved::Cancel;
    }
}

Decider setDecider(Decider decider)
{
    return std::exchange(CurrentDecider(), std::move(decider));
}

}  // namespace Notice
