#include "ui/PositionSummary.h"

#include <cmath>

QString PositionSummary::Of(VesselStatus status, const StartPosition& position)
{
    if (position.AsInFile) {
        return tr("Position as in the file");
    }
    if (status == VesselStatus::Orbiting) {
        return tr("Orbit at %1 km").arg(position.Altitude, 0, 'g', 8);
    }
    const QString heading = tr(", heading %1\u00B0").arg(position.Heading, 0, 'g', 6);
    if (position.Site) {
        // Read as on a map: degrees and the side of the world, no sign.
        const auto degrees = [](double figure, QChar positive, QChar negative) {
            const QString shown = QString::number(std::abs(figure), 'f', 2);
            return shown + QStringLiteral("\u00B0 ") + (figure < 0.0 && shown.toDouble() != 0.0 ? negative : positive);
        };
        return tr("Site %1 %2")
                   .arg(degrees(position.Site->Longitude, QLatin1Char('E'), QLatin1Char('W')),
                        degrees(position.Site->Latitude, QLatin1Char('N'), QLatin1Char('S')))
               + heading;
    }
    if (position.Pad == 0) {
        return tr("First free pad") + heading;
    }
    return tr("Pad %1").arg(position.Pad) + heading;
}
