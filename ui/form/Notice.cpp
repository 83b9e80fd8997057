#include "ui/form/Notice.h"

#include <utility>

#include <QMessageBox>
#include <QWidget>

namespace Notice {

namespace {

Responder& CurrentResponder()
{
    static Responder responder;
    return responder;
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

Responder setResponder(Responder responder)
{
    return std::exchange(CurrentResponder(), std::move(responder));
}

}  // namespace Notice
