#pragma once

#include <array>
#include <cstdint>

class ComboBox;
class ImageBox;
class MultiLineTextBox;
class PictureBox;
class QLabel;
class TextBox;
class frmMain;

// The window as the tests see it: each control found by the name the program
// gives it, and the window's own state, to read only.
struct WindowView {
    frmMain& form;

    PictureBox* picFuel;
    ComboBox* cmbStatus;
    ComboBox* cmbPods;
    TextBox* txtName;
    PictureBox* PicGenerate;
    PictureBox* picDocking;
    ComboBox* cmbSlot2;
    ComboBox* cmbSlot1;
    PictureBox* picRadiator;
    MultiLineTextBox* txtScenario;
    QLabel* Label1;
    std::array<ImageBox*, 4> imgPayload;
    ImageBox* imgSlot2;
    ImageBox* imgSlot1;

    const std::int16_t& Radiator;
    const std::int16_t& Fuel;
    const std::int16_t& DockingPort;
};
