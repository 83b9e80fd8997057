#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/StartPosition.h"

// Each enumerator's value is the index of its row in the window's choice box,
// and -1 (or any other 16-bit value) stands for a box with no chosen row.

enum class VesselStatus : std::int16_t {
    Landed = 0,
    Orbiting = 1,
};

enum class PodPosition : std::int16_t {
    Forward = 0,
    Hover = 1,
    Retro = 2,
};

enum class PayloadKind : std::int16_t {
    Empty = 0,
    ExternalTank = 1,
    Passengers = 2,
    Vip = 3,
    Cargo = 4,
};

// The rows of the window's boxes, in enumerator order. They live beside the
// record rather than in the window because the status is written by its text,
// whichever front end made the record, and both front ends take them as names
// of the choices.
inline constexpr std::array<std::string_view, 2> VesselStatusTexts{"Landed", "Orbiting"};
inline constexpr std::array<std::string_view, 3> PodPositionTexts{"Forward", "Hover", "Retro"};
inline constexpr std::array<std::string_view, 5> PayloadKindTexts{"Empty", "External Tank", "Passengers", "VIP",
                                                                  "Cargo"};

// The short words of the same choices, in the same order: the command line's
// read prints them, and a typed word may name a choice by its row's text or
// by its short word in either front end (MatchChoice).
inline constexpr std::array<std::string_view, 2> VesselStatusWords{"landed", "orbiting"};
inline constexpr std::array<std::string_view, 3> PodPositionWords{"forward", "hover", "retro"};
inline constexpr std::array<std::string_view, 5> PayloadKindWords{"empty", "tank", "passengers", "vip", "cargo"};

// Every choice the scenario writer reads, gathered afresh for each text.
struct VesselSetup {
    std::string VesselName;  // exactly as typed: neither trimmed nor checked
    VesselStatus Status = VesselStatus::Landed;
    std::string StatusText;  // the status as the STATUS lines spell it
    PodPosition Pods = PodPosition::Forward;
    std::int16_t Radiator = 0;  // 0 retracted, any other value extended
    std::int16_t Fuel = 100;    // percent, unclamped
    PayloadKind Slot1 = PayloadKind::Empty;
    PayloadKind Slot2 = PayloadKind::Empty;
    StartPosition Position;

    friend bool operator==(const VesselSetup&, const VesselSetup&) = default;
};

// True when a slot of this kind holds a module. A slot box holding typed text
// carries a value outside the kinds: such a slot holds none, since it could
// name no class for its block.
inline bool IsPayload(PayloadKind kind)
{
    return kind >= PayloadKind::ExternalTank && kind <= PayloadKind::Cargo;
}

// True when a slot holds a module, whose block names the craft in its ATTACHED line.
inline bool HoldsPayload(const VesselSetup& setup)
{
    return IsPayload(setup.Slot1) || IsPayload(setup.Slot2);
}

// How many of the two slots hold a module.
inline int ModuleCount(const VesselSetup& setup)
{
    return int{IsPayload(setup.Slot1)} + int{IsPayload(setup.Slot2)};
}
