#include "ui/form/Notice.h"

#include <utility>

#include <QInputDialog>
#include <QMessageBox>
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

QString TitleOf(QWidget* window)
{
    return window != nullptr ? window->window()->windowTitle() : QString();
}

// What a responder is shown of a message with details.
QString WithDetails(const QString& text, const QString& details)
{
    return details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
}

QMessageBox::StandardButton ShowWithDetails(QWidget* window, QMessageBox::Icon icon, const QString& text,
                                            const QString& details, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, TitleOf(window), text, buttons, window);
    box.setDetailedText(details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void refuse(QWidget* window, const QString& text)
{
    if (const Responder& responder = CurrentResponder()) {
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
        responder(Kind::Information, text);
        return;
    }
    QMessageBox::about(window, title, text);
}

Responder setResponder(Responder responder)
{
    return std::exchange(CurrentResponder(), std::move(responder));
}

std::optional<int> choose(QWidget* window, const QString& text, const QStringList& items)
{
    if (const Chooser& chooser = CurrentChooser()) {
        return chooser(text, items);
    }
    bool picked = false;
    const QString item = QInputDialog::getItem(window, TitleOf(window), text, items, 0, false, &picked);
    if (!picked) {
        return std::nullopt;
    }
    return static_cast<int>(items.indexOf(item));
}

Chooser setChooser(Chooser chooser)
{
    return std::exchange(CurrentChooser(), std::move(chooser));
}

}  // namespace Notice
