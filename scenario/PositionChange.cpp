/*
 * Lays the given fields over a start position, and tells whether any field is given at all.
 */
#include "scenario/PositionChange.h"

bool PositionChange::Any() const
{
    return Pad || Site || Heading || Altitude;
}

StartPosition PositionChange::Over(StartPosition position) const
{
    position.AsInFile = false;
    if (Pad) {
        position.Pad = *Pad;
        position.Site.reset();
    }
    // Checked after Pad, so when both are given the site wins and Pad ends as 0.
    if (Site) {
        position.Site = Site;
        position.Pad = 0;
    }
    if (Heading) {
        position.Heading = *Heading;
    }
    if (Altitude) {
        position.Altitude = *Altitude;
    }
    return position;
}
