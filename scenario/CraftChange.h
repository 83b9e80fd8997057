#pragma once

#include <cstdint>
#include <optional>

#include "scenario/StartPosition.h"
#include "scenario/VesselSetup.h"

// Some fields of a craft given anew, the others kept: what the command line's
// options ask of a craft the file may hold already. What they change is known
// only once the file is read, under its lock, so the save applies them
// (ScenarioFile::SaveCraft). The position's fields change the position the
// file holds; with KeepHeld, the record's other fields too are the file's but
// for those given here.
struct CraftChange {
    std::optional<int> Pad;  // 0: the first free pad
    std::optional<LandingSite> Site;
    std::optional<double> Heading;
    std::optional<double> Altitude;

    // Over a craft the file holds, what is not given below is kept as the
    // file has it, rather than taken from the record the save was given.
    bool KeepHeld = false;
    std::optional<VesselStatus> Status;
    std::optional<PodPosition> Pods;
    std::optional<std::int16_t> Radiator;
    std::optional<std::int16_t> Fuel;
    std::optional<PayloadKind> Slot1;
    std::optional<PayloadKind> Slot2;

    // Whether any field of the position is given.
    bool GivesPosition() const;

    // `position` with the fields given: a pad takes the craft off its site,
    // and a site off its pad, as read gives them. Never AsInFile.
    StartPosition Over(StartPosition position) const;

    // The record a save writes: with KeepHeld and `held`, the craft as the
    // file holds it with the fields given and `asked`'s name, its position as
    // the file has it (AsInFile) unless a field of it is given; otherwise
    // `asked` as it is.
    VesselSetup Record(const VesselSetup& asked, const std::optional<VesselSetup>& held) const;
};
