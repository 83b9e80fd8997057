/*
 * Replaces every control character in edited text with a blank, turns each CR LF pair into a
 * single blank, and moves the cursor back to match; it returns Acceptable in every case.
 */
#include "ui/form/OneLineValidator.h"

#include <algorithm>

#include "scenario/VesselName.h"

namespace {

bool IsControl(QChar c)
{
    return VesselName::IsControl(c.unicode());
}

}  // namespace

OneLineValidator::OneLineValidator(QObject* parent) : QValidator(parent) {}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const
{
    // Fast path: text with no control characters is left untouched.
    if (std::none_of(input.cbegin(), input.cend(), IsControl)) {
        return Acceptable;
    }
    QString cleaned;
    cleaned.reserve(input.size());
    int cursor = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
            // Two characters become one: the cursor behind them moves back.
            if (i + 1 < pos) {
                --cursor;
            }
            ++i;
            cleaned += u' ';
        } else {
            cleaned += IsControl(input[i]) ? QChar(u' ') : input[i];
        }
    }
    input = cleaned;
    pos = cursor;
    return Acceptable;
}
