#include "ui/form/TextBox.h"

#include "ui/form/OneLineValidator.h"

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new OneLineValidator(this));
}

std::string TextBox::Text() const
{
    return text().toStdString();
}

void TextBox::SetText(const std::string& text)
{
    setText(QString::fromStdString(text));
}
