/*
 * Lays the optional fields of a CraftChange over what a save would write. GivesPosition tells
 * whether any position field is set, Over puts those fields onto a StartPosition, and Record
 * builds the saved VesselSetup either as asked or from the file's held record with the given
 * fields overlaid.
 */
#include "scenario/CraftChange.h"

#include <string>

bool CraftChange::GivesPosition() const
{
    return Pad || Site || Heading || Altitude;
}

StartPosition CraftChange::Over(StartPosition position) const
{
    position.AsInFile = false;
    // Applied in this order, a change giving both a pad and a site ends on the site, with pad 0.
    if (Pad) {
        position.Pad = *Pad;
        position.Site.reset();
    }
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

VesselSetup CraftChange::Record(const VesselSetup& asked, const std::optional<VesselSetup>& held) const
{
    // Without KeepHeld, or with no craft held in the file, `asked` is written as given.
    if (!KeepHeld || !held) {
        return asked;
    }
    VesselSetup record = *held;
    record.VesselName = asked.VesselName;
    if (Status) {
        record.Status = *Status;
        // The text is looked up by the status's index; .at throws for an index past the table's
        // end.
        record.StatusText = std::string(VesselStatusTexts.at(static_cast<std::size_t>(*Status)));
    }
    record.Pods = Pods.value_or(record.Pods);
    record.Radiator = Radiator.value_or(record.Radiator);
    record.Fuel = Fuel.value_or(record.Fuel);
    record.Slot1 = Slot1.value_or(record.Slot1);
    record.Slot2 = Slot2.value_or(record.Slot2);
    // No part of the held position is carried over, and AsInFile is left set only when no position
    // field is given.
    record.Position = StartPosition{};
    record.Position.AsInFile = !GivesPosition();
    return record;
}
