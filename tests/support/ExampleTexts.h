#pragma once

#include <string>

#include "tests/support/ScenarioText.h"

// The text of the choices the window starts with (StartUpSetup), written out
// line by line: landed, forward pods, radiator in, a full tank, no payload.
inline const std::string kStartUpText = CrLfLines({
    "Vardun:Vardun",
    "  STATUS Landed Moon",
    "  BASE Brighton Beach:1",
    "  HEADING 65.00 ",
    "  PRPLEVEL 0:1 1:1.000 2:1.0",
    "  PODANGLE 3.1416 3.1416",
    "  RADIATOR 0 0.0000",
    "  AIRLOCK 0 0.0000",
    "  SEAT 0",
    "  HATCH 0 0.000",
    "  LOCK 0 0.000",
    "END",
});

// The text of the road of one request (OneRequestSetup), written out line by
// line rather than taken from the writer: orbiting, hover, radiator out, 37 %
// fuel, an external tank in slot 1 and the VIP module in slot 2.
inline const std::string kOneRequestText = CrLfLines({
    "Vardun:Vardun",
    "  STATUS Orbiting Moon",
    "  RPOS -421295.01 -1415762.97 1093786.88",
    "  RVEL -1589.754 296.276 -228.838",
    "  PRPLEVEL 0:0.37 1:1.000 2:1.0",
    "  PODANGLE 1.5708 1.5708",
    "  RADIATOR 1 1.0000",
    "  AIRLOCK 0 0.0000",
    "  SEAT 0",
    "  HATCH 0 0.000",
    "  LOCK 0 0.000",
    "  PAYLOAD MASS 84000 0",
    "END",
    "VD-PL01:Vardun_tl",
    "  STATUS Orbiting Moon",
    "  ATTACHED 0:0,Vardun",
    "  IDS 0:540 10",
    "  XPDR 480",
    "END",
    "VD-PL02:Vardun_hc",
    "  STATUS Orbiting Moon",
    "  ATTACHED 0:1,Vardun",
    "  IDS 0:541 10",
    "  XPDR 481",
    "END",
});
