#pragma once

#include <optional>

#include <QDoubleSpinBox>

// A longitude or latitude as people read them off a map: the degrees
// without a sign and the side of the world after them, "33.4375000° W".
// Typed in, the side may be given in either case, or left out with a minus
// sign before a west or south figure, as the file writes them.
class CompassSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    // `positive` names the side of figures from 0 up (E or N), `negative` the other.
    CompassSpinBox(QWidget* parent, QChar positive, QChar negative);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    // The figure `text` stands for; none when it stands for none.
    std::optional<double> Read(const QString& text) const;

    QChar m_positive;
    QChar m_negative;
};
