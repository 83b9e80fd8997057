#pragma once

#include <QValidator>

// Keeps a text on one line: every line break in it (CR LF, CR or LF) becomes
// one blank, so that pasted or dropped text cannot split a scenario line.
class OneLineValidator : public QValidator {
    Q_OBJECT

public:
    explicit OneLineValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
