#pragma once

#include <QAccessibleWidget>

class PictureBox;

// Tells assistive technology what a picture box stands for: a button, an
// on/off indicator (checkable, with its state) or a gauge (a value in percent).
class PictureBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PictureBoxAccessible(PictureBox* box);

    // Makes Qt ask this class for every picture box; safe to call repeatedly.
    static void install();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const PictureBox* box() const;
};
