#pragma once

#include <QCoreApplication>
#include <QString>

#include "scenario/StartPosition.h"
#include "scenario/VesselSetup.h"

// A start position in the few words the strip under the status box holds:
// "Pad 3, heading 65°", "Orbit at 100 km", "Position as in the file".
class PositionSummary {
    Q_DECLARE_TR_FUNCTIONS(PositionSummary)

public:
    // The position as `status` reads it: a pad or a site while landed, an orbit while orbiting.
    static QString Of(VesselStatus status, const StartPosition& position);
};
