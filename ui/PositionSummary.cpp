/*
 * Takes the first case that applies: as in the file, then orbiting, then a site, then pad 0 as the
 * first free pad, then a numbered pad.
 */
#include "ui/PositionSummary.h"

QString PositionSummary::Of(VesselStatus status, const StartPosition& position)
{
    if (position.AsInFile) {
        return tr("Position as in the file");
    }
    if (status == VesselStatus::Orbiting) {
        // 'g' with 8 significant digits drops trailing zeros, so 100 shows as "100".
        return tr("Orbit at %1 km").arg(position.Altitude, 0, 'g', 8);
    }
    const QString heading = tr(", heading %1\u00B0").arg(position.Heading, 0, 'g', 6);
    if (position.Site) {
        return tr("Site %1, %2").arg(position.Site->Longitude, 0, 'f', 2).arg(position.Site->Latitude, 0, 'f', 2)
               + heading;
    }
    if (position.Pad == 0) {
        return tr("First free pad") + heading;
    }
    return tr("Pad %1").arg(position.Pad) + heading;
}
