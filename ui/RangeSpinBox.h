#pragma once

#include <QDoubleSpinBox>

// A figure box that lets a figure beyond its range be typed, rather than
// swallowing the key that takes it there, so that the dialog can say what the
// box takes (hasAcceptableInput() is false meanwhile).
class RangeSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& pos) const override;
};
