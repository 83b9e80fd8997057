#include "ui/form/OneLineValidator.h"

OneLineValidator::OneLineValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const
{
    if (!input.contains(u'\r') && !input.contains(u'\n')) {
        return Acceptable;
    }
    QString joined;
    joined.reserve(input.size());
    int cursor = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
            // Two characters become one: the cursor behind them moves back.
            if (i + 1 < pos) {
                --cursor;
            }
            ++i;
            joined += u' ';
        } else if (input[i] == u'\r' || input[i] == u'\n') {
            joined += u' ';
        } else {
            joined += input[i];
        }
    }
    input = joined;
    pos = cursor;
    return Acceptable;
}
