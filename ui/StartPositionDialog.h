#pragma once

#include <array>

#include <QDialog>
#include <QString>

#include "scenario/StartPosition.h"
#include "scenario/VesselSetup.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Where the craft starts, for the status chosen in the window: a pad of the
// base or a landing site and a heading while landed, an orbit's altitude while
// orbiting, or the position the file holds for a craft opened from it.
class StartPositionDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartPositionDialog(QWidget* parent);

    // What the file at hand holds of the base: the pad the first free one
    // stands for (0 when none is known), and the craft that holds each pad,
    // empty for a free one.
    struct Pads {
        int FirstFree = 0;
        std::array<QString, kPadCount> Holders;
    };

    // Shows `position` as the choices for `status`, among the pads as `pads` says.
    void setChoice(VesselStatus status, const StartPosition& position, const Pads& pads);

    // The position the dialog's choices give.
    StartPosition choice() const;

private:
    void ShowFields();
    void ShowHint();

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
    QLabel* m_hint = nullptr;
    QPushButton* m_ok = nullptr;
};
