#include "ui/form/TextBox.h"

#include <limits>

#include "ui/form/OneLineValidator.h"

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new OneLineValidator(this));
    // A name is kept whole, however long: a silent cut would change the craft's name.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TextBox::utf8Text() const
{
    return text().toStdString();
}

void TextBox::setUtf8Text(const std::string& text)
{
    setText(QString::fromStdString(text));
}
