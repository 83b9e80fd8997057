/*
 * Works out where a craft will stand in a saved scenario and whether that differs from where the
 * file holds it. Resolve starts from the window's record and, when a CraftChange gives a position,
 * lays it over the held one. Place then settles it: it keeps the file's position when that is
 * asked for, keeps the held pad, or has Placement find a free pad, allow a site or space an orbit,
 * and it adds notes for the user. Moves starts true and is cleared on each path that leaves the
 * craft where the file holds it. Channels are chosen only after placement succeeds, and
 * NoteChannels reports module channels that are new.
 */
#include "scenario/Whereabouts.h"

#include <cmath>

#include "scenario/Placement.h"

namespace {

// Whether the file holds the craft where it is asked to be: the same status,
// and the same start as the reader reads the file, to the figures the file
// holds (a heading's two decimals, a site's seven, an orbit's metre).
bool SamePosition(const VesselSetup& asked, const VesselSetup& held)
{
    // Any difference in status or in its spelling counts as a move, whatever the positions say.
    if (asked.Status != held.Status || asked.StatusText != held.StatusText) {
        return false;
    }
    const StartPosition& a = asked.Position;
    const StartPosition& h = held.Position;
    // An asked position of AsInFile means the file's own, so it matches whatever is held.
    if (a.AsInFile) {
        return true;
    }
    if (h.AsInFile) {
        return false;
    }
    // Each tolerance is half a unit of the last figure the file keeps: headings 90.004 and 90.000
    // match, but 90.006 and 90.000 do not.
    const auto near = [](double x, double y, double within) { return std::abs(x - y) <= within; };
    switch (asked.Status) {
    case VesselStatus::Landed:
        if (a.Site.has_value() != h.Site.has_value()
            || (a.Site
                && !(near(a.Site->Longitude, h.Site->Longitude, 5e-8)
                     && near(a.Site->Latitude, h.Site->Latitude, 5e-8)))) {
            return false;
        }
        return (a.Site || a.Pad == h.Pad) && near(a.Heading, h.Heading, 0.005);
    case VesselStatus::Orbiting: return near(a.Altitude, h.Altitude, 0.001) && near(a.OrbitAngle, h.OrbitAngle, 1e-4);
    }
    // Reached only for a status outside the two enumerators, such as -1 from a box with no chosen
    // row; the positions must then be equal in full.
    return a == h;
}

// The pad and the orbit's point, and whether the craft moves; see Whereabouts.
std::optional<ScenarioConflict> Place(const CraftSection& section, const FoundCraft& craft, const VesselSetup& asked,
                                      Whereabouts& where)
{
    const std::optional<VesselSetup>& held = craft.Held;
    StartPosition& position = where.Written.Position;
    // With no held record, sameStatus is false and every comparison with the file's position is
    // skipped.
    const bool sameStatus = held && held->Status == asked.Status && held->StatusText == asked.StatusText;
    if (position.AsInFile) {
        if (sameStatus) {
            where.Moves = false;
            // The output box shows the file's position where the fields can give it.
            position = held->Position.AsInFile ? StartPosition{} : held->Position;
            return std::nullopt;
        }
        // Keeping the file's position cannot work under a new status, so the default start is
        // placed afresh.
        position = StartPosition{};
    }
    const bool onPad = asked.Status == VesselStatus::Landed && !position.Site;
    const bool heldOnPad = sameStatus && !held->Position.AsInFile && !held->Position.Site && held->Position.Pad > 0;
    // Pad 0 leaves the choice open, and a craft already on a pad under the same status keeps it:
    // held on pad 3 and asked for 0, it asks for pad 3.
    if (onPad && position.Pad == 0 && heldOnPad) {
        position.Pad = held->Position.Pad;
    }
    if (sameStatus && SamePosition(where.Written, *held)) {
        where.Moves = false;
        return std::nullopt;
    }
    if (onPad) {
        auto pad = Placement::ChoosePad(section, craft.Own, position.Pad);
        // The retry is made only for a pad taken over from the held one; a pad asked for by number
        // stays refused.
        if (std::holds_alternative<ScenarioConflict>(pad) && heldOnPad && asked.Position.Pad == 0) {
            // Its own pad is shared with another craft already: the first free one it is.
            pad = Placement::ChoosePad(section, craft.Own, 0);
        }
        if (auto* conflict = std::get_if<ScenarioConflict>(&pad)) {
            return std::move(*conflict);
        }
        const int chosen = std::get<int>(pad);
        // No note is added when the pad is the one asked for or the one the craft already held.
        if (asked.Position.Pad != chosen && !(heldOnPad && held->Position.Pad == chosen)) {
            where.Notes.push_back(craft.Name + " stands on pad " + std::to_string(chosen)
                                  + " of Brighton Beach, the first free one.");
        }
        position.Pad = chosen;
    } else if (asked.Status == VesselStatus::Landed) {
        if (auto conflict = Placement::SiteRefusal(section, craft.Own, *position.Site)) {
            return conflict;
        }
    } else if (asked.Status == VesselStatus::Orbiting) {
        auto spaced = Placement::SpaceOrbit(section, craft.Own, position);
        if (auto* conflict = std::get_if<ScenarioConflict>(&spaced)) {
            return std::move(*conflict);
        }
        const Placement::SpacedOrbit& orbit = std::get<Placement::SpacedOrbit>(spaced);
        position.OrbitAngle = orbit.OrbitAngle;
        // The spacing can put the angle back where the file already holds it, so the comparison is
        // repeated with the spaced angle.
        if (sameStatus && SamePosition(where.Written, *held)) {
            // Already where the spacing puts it, after an earlier save.
            where.Moves = false;
            return std::nullopt;
        }
        if (orbit.DegreesMoved > 0) {
            where.Notes.push_back(craft.Name + " was moved " + std::to_string(orbit.DegreesMoved)
                                  + "\u00B0 forward along its orbit, to pass 5 km clear of the other craft orbiting "
                                    "the Moon.");
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<Whereabouts, ScenarioConflict> Whereabouts::Resolve(const CraftSection& section, const FoundCraft& craft,
                                                                 const VesselSetup& setup, const CraftChange& change)
{
    VesselSetup asked = setup;
    if (change.GivesPosition()) {
        // The change is laid over the held position, or over the default start when no record was
        // read from the file.
        asked.Position = change.Over(craft.Held ? craft.Held->Position : StartPosition{});
    }
    Whereabouts where{asked, true, {}, {}};
    if (auto conflict = Place(section, craft, asked, where)) {
        return std::move(*conflict);
    }
    where.Channels = Placement::ChooseChannels(section, craft.Own, where.Written);
    return where;
}

void Whereabouts::NoteChannels(const ScenarioWriter::ModuleNames& names, const std::optional<VesselSetup>& held)
{
    const ScenarioWriter::ModuleChannels usual;
    const auto note = [&](PayloadKind kind, PayloadKind heldKind, const std::string& name,
                          const ScenarioWriter::RadioChannels& chosen, const ScenarioWriter::RadioChannels& today) {
        // A slot is noted only when it gets a module kind it did not hold before and its channels
        // differ from those of a default-constructed ModuleChannels.
        if (IsPayload(kind) && kind != heldKind && (chosen.ids != today.ids || chosen.xpdr != today.xpdr)) {
            Notes.push_back(name + " talks on IDS " + std::to_string(chosen.ids) + " and XPDR "
                            + std::to_string(chosen.xpdr) + ", channels no other craft of the file uses.");
        }
    };
    note(Written.Slot1, held ? held->Slot1 : PayloadKind::Empty, names.slot1, Channels.slot1, usual.slot1);
    note(Written.Slot2, held ? held->Slot2 : PayloadKind::Empty, names.slot2, Channels.slot2, usual.slot2);
}
