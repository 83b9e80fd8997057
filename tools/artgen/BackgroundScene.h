#pragma once

#include <array>
#include <span>

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

// Everything on the window's background that a control has to line up with:
// the painted labels, the two slot frames, the pointer lines and the grid.
// Boxes are inclusive pixel boxes, left, top, right, bottom.
namespace BackgroundScene {

constexpr QRect Box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

inline constexpr QSize kSize{800, 600};

inline constexpr int kGridFirst = 16;
inline constexpr int kGridPitch = 32;
inline constexpr QRgb kGridColour = qRgb(0x0F, 0x2E, 0x01);
inline constexpr QRgb kTextColour = qRgb(0x00, 0xFF, 0x00);

enum class LabelStyle {
    Capitals,       // wide sans-serif capitals
    SmallCapitals,  // the same face, lower-case letters as smaller capitals
    SlotNumber,     // a capitals word above a tall digit
    Monospace,      // small monospaced lines, as written
};

struct PaintedLabel {
    const char* text;  // lines separated by '\n'
    LabelStyle style;
    QRect box;  // the ink fills this box exactly
};

inline constexpr std::array kLabels{
    PaintedLabel{"Multipurpose\nvessel for\nextra\natmospheric\ntransport", LabelStyle::Monospace,
                 Box(30, 30, 122, 94)},
    PaintedLabel{"RADIATOR", LabelStyle::Capitals, Box(237, 37, 344, 50)},
    PaintedLabel{"PODS", LabelStyle::Capitals, Box(434, 37, 490, 48)},
    PaintedLabel{"SLOT\n1", LabelStyle::SlotNumber, Box(297, 142, 351, 179)},
    PaintedLabel{"SLOT\n2", LabelStyle::SlotNumber, Box(442, 136, 496, 173)},
    PaintedLabel{"Freighter\nExplorer\nTanker\nSpaceliner", LabelStyle::Monospace, Box(35, 168, 110, 218)},
    PaintedLabel{"Generate code", LabelStyle::SmallCapitals, Box(592, 253, 775, 266)},
    PaintedLabel{"Vessel", LabelStyle::SmallCapitals, Box(45, 280, 130, 293)},
    PaintedLabel{"Fuel", LabelStyle::SmallCapitals, Box(59, 377, 116, 390)},
};

// One-pixel outlines, black inside: the slot previews sit in them.
inline constexpr std::array kFrames{Box(176, 282, 355, 437), Box(391, 283, 570, 438)};

// Pointer lines run through these pixels, corner to corner. The pods pointer
// leaves a small gap before its label.
inline constexpr std::array kPodsPointer{QPoint(427, 44), QPoint(400, 44), QPoint(400, 128)};
inline constexpr std::array kSlot1Pointer{QPoint(324, 197), QPoint(324, 233), QPoint(271, 233), QPoint(271, 282)};
inline constexpr std::array kSlot2Pointer{QPoint(466, 187), QPoint(466, 231), QPoint(489, 231), QPoint(489, 283)};
inline constexpr std::array<std::span<const QPoint>, 3> kPointers{kPodsPointer, kSlot1Pointer, kSlot2Pointer};

}  // namespace BackgroundScene
