/*
 * Builds the accessible interface Qt uses for picture boxes, reading role, checked state and level
 * from the box on each query, so what the window set after the last event is what screen readers
 * get. A level makes the box a value from 0 to 100; a checked state makes it checkable with an
 * On/Off value text.
 */
#include "ui/form/PictureBoxAccessible.h"

#include "ui/form/PictureBox.h"

namespace {

// Returns null for any object that is not a PictureBox, leaving Qt to pick another interface for
// it.
QAccessibleInterface* Create(const QString& /*className*/, QObject* object)
{
    auto* box = qobject_cast<PictureBox*>(object);
    return box != nullptr ? new PictureBoxAccessible(box) : nullptr;
}

}  // namespace

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box) {}

void PictureBoxAccessible::install()
{
    // The function-local static runs the lambda once, so repeated install() calls add the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(&Create);
        return true;
    }();
    Q_UNUSED(installed);
}

const PictureBox* PictureBoxAccessible::box() const
{
    return static_cast<const PictureBox*>(widget());
}

QAccessible::Role PictureBoxAccessible::role() const
{
    return box()->accessibleRole();
}

QAccessible::State PictureBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto checked = box()->accessibleChecked()) {
        state.checkable = true;
        state.checked = *checked;
    }
    return state;
}

QString PictureBoxAccessible::text(QAccessible::Text kind) const
{
    // The level is checked first: a box with both reads as its percentage, such as "40%", not On
    // or Off.
    if (kind == QAccessible::Value) {
        if (const auto level = box()->accessibleLevel()) {
            return QStringLiteral("%1%").arg(*level);
        }
        if (const auto checked = box()->accessibleChecked()) {
            return *checked ? QStringLiteral("On") : QStringLiteral("Off");
        }
    }
    return QAccessibleWidget::text(kind);
}

void* PictureBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface && box()->accessibleLevel()) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant PictureBoxAccessible::currentValue() const
{
    return box()->accessibleLevel().value_or(0);
}

// The level changes through the gauge's own keys and mouse, which run the window's handlers.
void PictureBoxAccessible::setCurrentValue(const QVariant& /*value*/) {}

QVariant PictureBoxAccessible::maximumValue() const
{
    return 100;
}

QVariant PictureBoxAccessible::minimumValue() const
{
    return 0;
}

QVariant PictureBoxAccessible::minimumStepSize() const
{
    return 1;
}
