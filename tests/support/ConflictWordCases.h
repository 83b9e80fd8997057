/*
 * Pairs each refusal the scenario library can raise with the exact sentence expected for it, one
 * row per wording rather than one per reason. BlockNotClosed, UnsoundName, NameTakenByOtherClass,
 * DuplicateCraft and ModuleNameHeldByCraft each appear more than once, because a flag or a missing
 * field changes the words. Each row's designated initializers set only the fields its sentence
 * uses, and the rest keep ScenarioConflict's defaults.
 */
#pragma once

#include <string>
#include <vector>

#include "scenario/ScenarioConflict.h"

// Every kind of refusal with the values it carries, and the sentence that
// says it. The library's own wording, which the command line prints, and the
// window's are tested against this one table.

struct ConflictWordCase {
    const char* label;
    // Designated initializers must follow ScenarioConflict's member order. A field left unnamed
    // keeps its default, such as a false BeforeEndShips or an unset Class.
    ScenarioConflict conflict;
    // Compared as a whole string, so blanks, quotes and the closing full stop all count.
    std::string sentence;
};

// Several rows pin down contrasts. BeforeEndShips adds "before END_SHIPS" to the block sentence. A
// row with no Class reads "class mir (no class given)" from the name, while an empty Class prints
// nothing between "class" and "is", so the two must stay distinct. ByRenaming turns "holds two
// craft" into "already holds a craft". The module name given as vd-pl02 comes out in capitals. The
// blanked name is offered back with a hyphen for its blank, and " Kestrel" is quoted with its
// leading blank.
inline const std::vector<ConflictWordCase> kConflictWordCases{
    {"NotScenarioText",
     {.Reason = ConflictReason::NotScenarioText},
     "The text is not a scenario text: it holds NUL bytes."},
    {"TooLarge", {.Reason = ConflictReason::TooLarge}, "The text is larger than 16 MiB, too large for a scenario."},
    {"NoCraftSection",
     {.Reason = ConflictReason::NoCraftSection},
     "The file has no craft section (no line begins with BEGIN_SHIPS)."},
    {"SectionNotClosed",
     {.Reason = ConflictReason::SectionNotClosed, .Name = "SHIPS", .Line = 4},
     "The craft section (line 4) never closes with END_SHIPS."},
    {"BlockRunsToTheEnd",
     {.Reason = ConflictReason::BlockNotClosed, .Name = "Tug-2", .Line = 2},
     "The block \"Tug-2\" (line 2) has no END."},
    {"BlockMeetsEndShips",
     {.Reason = ConflictReason::BlockNotClosed, .Name = "Tug-2", .Line = 7, .BeforeEndShips = true},
     "The block \"Tug-2\" (line 7) has no END before END_SHIPS."},
    {"HeadLineTooLong",
     {.Reason = ConflictReason::HeadLineTooLong, .Name = "Kestrel", .Line = 12},
     "Line 12 is a head line longer than 255 bytes: the simulator stops reading craft there and would never load "
     "\"Kestrel\"."},
    {"NameBreaksARule",
     {.Reason = ConflictReason::UnsoundName, .Name = "Kes;trel"},
     "The name may not hold ';': the simulator reads everything from a ';' on as a comment, so the craft's line "
     "would lose its class."},
    {"NameWithABlankAndAModule",
     {.Reason = ConflictReason::UnsoundName, .Name = "Moon Lander", .WithModule = true},
     "A name with blanks cannot carry payload modules: a module's ATTACHED line ends the craft's name at the first "
     "blank, so the module would attach to another craft or to none; \"Moon-Lander\" would do."},
    {"NameWithBlanksAround",
     {.Reason = ConflictReason::UnsoundName, .Name = " Kestrel"},
     "The name \" Kestrel\" has blanks around it, which the file would not keep."},
    {"NameNotInCodePage",
     {.Reason = ConflictReason::NameNotInCodePage, .Name = "\xC5\x81\xC3\xB3"},
     "The file is written in the Windows-1252 code page, which lacks a character of the name \"\xC5\x81\xC3\xB3\"."},
    {"UnsoundStatusText",
     {.Reason = ConflictReason::UnsoundStatusText, .Name = "Kestrel"},
     "The status of \"Kestrel\" holds a line break or a control character."},
    {"NameTakenByOtherClass",
     {.Reason = ConflictReason::NameTakenByOtherClass, .Name = "Kestrel", .Class = "Hauler"},
     "A craft of class Hauler is already called \"Kestrel\"."},
    {"NameTakenByAHeadLineWithNoClass",
     {.Reason = ConflictReason::NameTakenByOtherClass, .Name = "mir"},
     "A craft of class mir (no class given) is already called \"mir\"."},
    {"NameTakenByAnEmptyClass",
     {.Reason = ConflictReason::NameTakenByOtherClass, .Name = "Mir", .Class = ""},
     "A craft of class  is already called \"Mir\"."},
    {"TwoCraftOfTheName",
     {.Reason = ConflictReason::DuplicateCraft, .Name = "Kestrel"},
     "The file holds two craft called \"Kestrel\"."},
    {"RenamedToAnotherCraftsName",
     {.Reason = ConflictReason::DuplicateCraft, .Name = "Kestrel", .ByRenaming = true},
     "The file already holds a craft called \"Kestrel\"."},
    {"ModuleNameOnAFreeBlock",
     {.Reason = ConflictReason::ModuleNameHeldByCraft, .Name = "VD-PL01", .Slot = 1},
     "\"VD-PL01\" is the name of the module in slot 1, yet a block of that name stands in the file unattached. "
     "Rename or remove it first."},
    {"ModuleNameOnTheCraft",
     {.Reason = ConflictReason::ModuleNameHeldByCraft, .Name = "vd-pl02", .Slot = 2, .HeldByTheCraft = true},
     "\"VD-PL02\" is the name of the module in slot 2, and of the craft itself."},
    {"CraftNotFound",
     {.Reason = ConflictReason::CraftNotFound, .Name = "Hawk"},
     "The file holds no Vardun craft called \"Hawk\"."},
    {"UnsoundDate", {.Reason = ConflictReason::UnsoundDate, .Name = "Kestrel"}, "The scenario's date is not a number."},
    {"PadTaken",
     {.Reason = ConflictReason::PadTaken, .Name = "Heron", .Pad = 2},
     "Pad 2 of Brighton Beach is held by \"Heron\"; choose another pad, or the first free one."},
    {"NoFreePad",
     {.Reason = ConflictReason::NoFreePad, .Name = "Brighton Beach"},
     "Every pad of Brighton Beach is held by another craft; land the craft on a site of its own instead, by its "
     "longitude and latitude."},
    {"NoClearOrbitPoint",
     {.Reason = ConflictReason::NoClearOrbitPoint},
     "Other craft fly within 5 km of every point of the orbit; choose another altitude."},
};
