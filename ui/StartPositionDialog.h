#pragma once

#include <array>
#include <vector>

#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "scenario/BaseGround.h"
#include "scenario/Placement.h"
#include "scenario/StartPosition.h"
#include "scenario/VesselSetup.h"

class BaseMapWidget;
class OrbitSketchWidget;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Where the craft starts, for the status chosen in the window: a pad of the
// base or a landing site and a heading while landed, an orbit's altitude while
// orbiting, or the position the file holds for a craft opened from it. A
// picture above the fields shows the choice and takes it with the mouse: a
// map of the base while landed, a sketch of the orbit while orbiting. The
// fields stay the keyboard's road to every choice.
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
        // The other craft, landed or orbiting, for the picture.
        std::vector<Placement::OtherPlace> Others;
    };

    // Shows `position` as the choices for `status`, among the pads as `pads` says.
    void setChoice(VesselStatus status, const StartPosition& position, const Pads& pads);

    // The position the dialog's choices give.
    StartPosition choice() const;

    // The dialog's picture of `position` for `status` among `pads`, drawn
    // `size` large without the dialog: a small copy for a tooltip.
    static QPixmap picture(VesselStatus status, const StartPosition& position, const Pads& pads, QSize size);

private:
    void ShowFields();
    void ShowHint();
    // The picture shows what the fields say.
    void ShowOnPicture();
    // The other craft and the pads' holders onto the map and the sketch.
    static void SetScene(BaseMapWidget* map, OrbitSketchWidget* orbit, const Pads& pads);
    // `position` onto the map and the sketch.
    static void ShowOn(BaseMapWidget* map, OrbitSketchWidget* orbit, const StartPosition& position, int firstFree);
    void TakeSite(const BaseGround::Offset& site);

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
    BaseMapWidget* m_map = nullptr;
    OrbitSketchWidget* m_orbit = nullptr;
    int m_firstFree = 0;
    QPushButton* m_ok = nullptr;
};
