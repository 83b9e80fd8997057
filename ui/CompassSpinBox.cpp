/*
 * A spin box for signed degrees that shows the sign as a side letter instead of a minus.
 * textFromValue formats the figure, and both valueFromText and validate parse text through Read,
 * which takes an optional degree sign and side letter.
 */
#include "ui/CompassSpinBox.h"

#include <cmath>

CompassSpinBox::CompassSpinBox(QWidget* parent, QChar positive, QChar negative)
    : QDoubleSpinBox(parent), m_positive(positive), m_negative(negative)
{
}

QString CompassSpinBox::textFromValue(double value) const
{
    // -0 and figures that round to 0 take the positive side, as 0 does.
    const QString figure = QString::number(std::abs(value), 'f', decimals());
    // At two decimals -0.004 prints 0.00 and so shows the positive side.
    const bool negative = value < 0.0 && figure.toDouble() != 0.0;
    return figure + QStringLiteral("\u00B0 ") + (negative ? m_negative : m_positive);
}

double CompassSpinBox::valueFromText(const QString& text) const
{
    return Read(text).value_or(value());
}

QValidator::State CompassSpinBox::validate(QString& text, int& pos) const
{
    Q_UNUSED(pos);
    const auto figure = Read(text);
    if (!figure) {
        // A figure being typed: a sign alone, or the degree sign before its side.
        return text.size() <= 24 ? QValidator::Intermediate : QValidator::Invalid;
    }
    return *figure >= minimum() && *figure <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

std::optional<double> CompassSpinBox::Read(const QString& text) const
{
    QString figure = text.trimmed();
    double sign = 1.0;
    if (!figure.isEmpty()) {
        const QChar side = figure.back().toUpper();
        if (side == m_positive || side == m_negative) {
            sign = side == m_negative ? -1.0 : 1.0;
            figure.chop(1);
        }
    }
    figure = figure.trimmed();
    if (figure.endsWith(QChar(0x00B0))) {
        figure.chop(1);
    }
    bool read = false;
    const double degrees = figure.trimmed().toDouble(&read);
    // A minus is refused with the negative side, as in "-5° W", but read as a sign with the
    // positive side: "-5° E" gives -5.
    if (!read || !std::isfinite(degrees) || (sign < 0.0 && degrees < 0.0)) {
        return std::nullopt;
    }
    // Adding 0.0 turns -0.0 into 0.0, so "0° W" reads as plain zero.
    return sign * degrees + 0.0;
}
