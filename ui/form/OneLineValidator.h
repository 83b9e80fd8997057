#pragma once

#include <QValidator>

// Keeps a text on one line and free of control characters: every line break
// (CR LF, CR, LF, U+2028, U+2029, NEL) and every other control character
// becomes one blank, so that typed, pasted or dropped text can never split or
// garble a scenario line.
class OneLineValidator : public QValidator {
    Q_OBJECT

public:
    explicit OneLineValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
