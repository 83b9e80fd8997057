/*
 * Text the base rejects still counts as Intermediate when, without its suffix, it reads as a
 * number in the box's locale and has at most 24 characters.
 */
#include "ui/RangeSpinBox.h"

QValidator::State RangeSpinBox::validate(QString& text, int& pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, pos);
    if (state != QValidator::Invalid) {
        return state;
    }
    QString figure = text;
    if (!suffix().isEmpty() && figure.endsWith(suffix())) {
        figure.chop(suffix().size());
    }
    bool read = false;
    locale().toDouble(figure.trimmed(), &read);
    constexpr int kLongestFigure = 24;
    return read && figure.size() <= kLongestFigure ? QValidator::Intermediate : QValidator::Invalid;
}
