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
