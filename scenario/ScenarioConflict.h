#pragma once

#include <string>

// Why a scenario text cannot be read, or a craft cannot be saved into it.
enum class ConflictReason {
    NotScenarioText,        // NUL bytes: no text at all
    TooLarge,               // more than CraftSection::kMaxTextBytes
    NoCraftSection,         // no line begins with BEGIN_SHIPS
    SectionNotClosed,       // the craft section runs to the text's end without END_SHIPS
    BlockNotClosed,         // a block meets END_SHIPS, or the text's end, before its END
    HeadLineTooLong,        // a head line before the craft's place overflows the simulator's buffer
    UnsoundName,            // the craft's name breaks a rule of VesselName::Refusal
    NameNotInCodePage,      // the file is in Windows-1252, which lacks a character of the name
    UnsoundStatusText,      // the status text holds a line break or another control character
    NameTakenByOtherClass,  // a block of another class has the craft's name
    DuplicateCraft,         // two blocks of class Vardun have the craft's name
    ModuleNameHeldByCraft,  // a free-standing block bears a module's own name; see ScenarioFile::SaveCraft
    CraftNotFound,          // no block of class Vardun has the name asked for
    UnsoundDate,            // the date of a new scenario is not a finite number
    PadTaken,               // the pad picked for the craft is held by another craft (Name)
    NoFreePad,              // every pad of the base is held by another craft
    NoClearOrbitPoint,      // another craft is within reach of every point of the orbit, a degree apart
};

// A refusal, given as a value: the text it concerns is left as it was.
struct ScenarioConflict {
    ConflictReason Reason{};
    std::string Name;     // the craft, block, module or section involved
    std::string Message;  // one sentence for the user
};
