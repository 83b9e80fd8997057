#pragma once

#include <QImage>
#include <QSize>

class ObliqueView;
class QPainter;
class SolidPainter;

enum class PayloadModule { ExternalTank, Passengers, Vip, Cargo };

// One payload module alone on black, seen obliquely from above and from the
// front of its near end.
class PayloadPainter {
public:
    static constexpr QSize kSize{684, 513};

    // The picture at `scale` device pixels to one picture pixel.
    QImage Paint(PayloadModule module, int scale) const;

private:
    static void PaintTank(QPainter& painter, const ObliqueView& view);
    // One tank at `y`: the half beyond the coupling or the half before it.
    static void PaintTankHalf(QPainter& painter, const ObliqueView& view, double y, bool nearHalf);
    static void PaintCoupling(QPainter& painter, const ObliqueView& view);
    static void PaintCabin(QPainter& painter, const ObliqueView& view, PayloadModule module);
    static void PaintCargo(QPainter& painter, const ObliqueView& view);
    static void PaintEndFrame(const SolidPainter& solids, const ObliqueView& view, double x0, double x1,
                              bool cargoDoor);
    static void PaintDockingPort(const SolidPainter& solids, double x);
};
