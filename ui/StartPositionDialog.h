#pragma once

#include <QDialog>

#include "scenario/StartPosition.h"
#include "scenario/VesselSetup.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

// Where the craft starts, for the status chosen in the window: a pad of the
// base or a landing site and a heading while landed, an orbit's altitude while
// orbiting, or the position the file holds for a craft opened from it.
class StartPositionDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartPositionDialog(QWidget* parent);

    // Shows `position` as the choices for `status`. `firstFreePad` is the pad
    // the first free pad stands for in the file at hand, 0 when none is known.
    void setChoice(VesselStatus status, const StartPosition& position, int firstFreePad);

    // The position the dialog's choices give.
    StartPosition choice() const;

private:
    void ShowFields();

    VesselStatus m_status = VesselStatus::Landed;
    StartPosition m_shown;  // what setChoice gave, for the fields the status hides
    QComboBox* m_where = nullptr;
    QLabel* m_siteLabel = nullptr;
    QDoubleSpinBox* m_longitude = nullptr;
    QDoubleSpinBox* m_latitude = nullptr;
    QLabel* m_headingLabel = nullptr;
    QDoubleSpinBox* m_heading = nullptr;
    QLabel* m_altitudeLabel = nullptr;
    QDoubleSpinBox* m_altitude = nullptr;
};
