#pragma once

#include <optional>

#include "scenario/StartPosition.h"

// Some fields of a start position given anew, the others kept: what the
// command line's position options ask of a craft whose position the file may
// hold already. Which position they change is known only once the file is
// read, under its lock, so the save applies them (ScenarioFile::SaveCraft).
struct PositionChange {
    std::optional<int> Pad;  // 0: the first free pad
    std::optional<LandingSite> Site;
    std::optional<double> Heading;
    std::optional<double> Altitude;

    // Whether any field is given.
    bool Any() const;

    // `position` with the fields given: a pad takes the craft off its site,
    // and a site off its pad, as read gives them. Never AsInFile.
    StartPosition Over(StartPosition position) const;
};
