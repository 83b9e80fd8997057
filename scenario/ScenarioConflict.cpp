/*
 * Turns a ScenarioConflict into one English sentence for the command line. Message switches on
 * Reason and reads only the fields that reason sets, and it quotes names through Quoting so that
 * each sits in double quotes.
 */
#include "scenario/ScenarioConflict.h"

#include "scenario/ScenarioWriter.h"
#include "scenario/StartPosition.h"
#include "scenario/VesselName.h"

namespace {

// `text`, the name in quotes and `end`. Appended piece by piece: GCC 12 at
// -O3 warns falsely (-Wrestrict) on "literal" + std::string&&.
std::string Quoting(std::string_view text, const std::string& name, std::string_view end)
{
    std::string sentence(text);
    sentence.append("\"").append(name).append("\"").append(end);
    return sentence;
}

}  // namespace

std::string ScenarioConflict::Message() const
{
    // Formatted once up front, though only the section, block and head-line cases put it in their
    // sentences.
    const std::string line = std::to_string(Line);
    switch (Reason) {
    case ConflictReason::NotScenarioText: return "The text is not a scenario text: it holds NUL bytes.";
    case ConflictReason::TooLarge: return "The text is larger than 16 MiB, too large for a scenario.";
    case ConflictReason::NoCraftSection: return "The file has no craft section (no line begins with BEGIN_SHIPS).";
    case ConflictReason::SectionNotClosed: return "The craft section (line " + line + ") never closes with END_SHIPS.";
    case ConflictReason::BlockNotClosed:
        // BeforeEndShips picks the ending: with it, the sentence says the block ran into
        // END_SHIPS; without it, only that the block has no END.
        return Quoting("The block ", Name, " (line " + line + ") has no END")
               + (BeforeEndShips ? " before END_SHIPS." : ".");
    case ConflictReason::HeadLineTooLong:
        return Quoting("Line " + line
                           + " is a head line longer than 255 bytes: the simulator stops reading craft there and "
                             "would never load ",
                       Name, ".");
    case ConflictReason::UnsoundName:
        // VesselName::Refusal words a broken name rule itself; when it finds none, the name was
        // refused only for the blanks around it.
        if (auto why = VesselName::Refusal(Name, WithModule)) {
            return std::move(*why);
        }
        return Quoting("The name ", Name, " has blanks around it, which the file would not keep.");
    case ConflictReason::NameNotInCodePage:
        return Quoting("The file is written in the Windows-1252 code page, which lacks a character of the name ", Name,
                       ".");
    case ConflictReason::UnsoundStatusText:
        return Quoting("The status of ", Name, " holds a line break or a control character.");
    case ConflictReason::NameTakenByOtherClass:
        // Without a class, the name stands in for it: a block named Kite with no colon gives "A
        // craft of class Kite (no class given) is already called "Kite"."
        return Quoting("A craft of class " + Class.value_or(Name + " (no class given)") + " is already called ", Name,
                       ".");
    case ConflictReason::DuplicateCraft:
        return Quoting(ByRenaming ? "The file already holds a craft called " : "The file holds two craft called ", Name,
                       ".");
    case ConflictReason::ModuleNameHeldByCraft:
        // The module's usual name is looked up by slot: slot 1 reads entry 0 of kUsualModuleNames
        // and any other slot reads entry 1, so slot 2 gives the second name.
        return Quoting("", std::string(ScenarioWriter::kUsualModuleNames.at(Slot == 1 ? 0 : 1)),
                       " is the name of the module in slot " + std::to_string(Slot))
               + (HeldByTheCraft ? ", and of the craft itself."
                                 : ", yet a block of that name stands in the file unattached. Rename or remove it "
                                   "first.");
    case ConflictReason::CraftNotFound: return Quoting("The file holds no Vardun craft called ", Name, ".");
    case ConflictReason::UnsoundDate: return "The scenario's date is not a number.";
    case ConflictReason::PadTaken:
        return Quoting("Pad " + std::to_string(Pad) + " of " + std::string(kBaseName) + " is held by ", Name,
                       "; choose another pad, or the first free one.");
    case ConflictReason::NoFreePad:
        return "Every pad of " + std::string(kBaseName)
               + " is held by another craft; land the craft on a site of its own instead, by its longitude and "
                 "latitude.";
    case ConflictReason::NoClearOrbitPoint:
        return "Other craft fly within 5 km of every point of the orbit; choose another altitude.";
    }
    // Reached only for a value outside the enumerators, which gives an empty message.
    return {};
}
