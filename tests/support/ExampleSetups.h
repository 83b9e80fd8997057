#pragma once

#include "scenario/VesselSetup.h"

// The two records the tests keep coming back to.

// The choices the window starts with.
inline VesselSetup StartUpSetup()
{
    VesselSetup setup;
    setup.VesselName = "Vardun";
    setup.Status = VesselStatus::Landed;
    setup.StatusText = "Landed";
    setup.Pods = PodPosition::Forward;
    setup.Radiator = 0;
    setup.Fuel = 100;
    setup.Slot1 = PayloadKind::Empty;
    setup.Slot2 = PayloadKind::Empty;
    return setup;
}

// The road of one request: orbiting, hover, radiator out, 37 % fuel, an
// external tank in slot 1 and the VIP module in slot 2; 25 lines of text.
inline VesselSetup OneRequestSetup()
{
    VesselSetup setup = StartUpSetup();
    setup.Status = VesselStatus::Orbiting;
    setup.StatusText = "Orbiting";
    setup.Pods = PodPosition::Hover;
    setup.Radiator = -1;
    setup.Fuel = 37;
    setup.Slot1 = PayloadKind::ExternalTank;
    setup.Slot2 = PayloadKind::Vip;
    return setup;
}
