#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Why a scenario text cannot be read, or a craft cannot be saved into it.
enum class ConflictReason {
    NotScenarioText,        // NUL bytes: no text at all
    TooLarge,               // more than CraftSection::kMaxTextBytes
    NoCraftSection,         // no line begins with BEGIN_SHIPS
    SectionNotClosed,       // the craft section runs to the text's end without END_SHIPS
    BlockNotClosed,         // a block meets END_SHIPS, or the text's end, before its END
    HeadLineTooLong,        // a head line before the craft's place overflows the simulator's buffer
    UnsoundName,            // the craft's name breaks a rule of VesselName::Refusal, or has blanks around it
    NameNotInCodePage,      // the file is in Windows-1252, which lacks a character of the name
    UnsoundStatusText,      // the status text holds a line break or another control character
    NameTakenByOtherClass,  // a block of another class has the craft's name
    DuplicateCraft,         // two blocks of class Vardun would have the craft's name
    ModuleNameHeldByCraft,  // a free-standing block bears a module's own name; see ScenarioFile::SaveCraft
    CraftNotFound,          // no block of class Vardun has the name asked for
    UnsoundDate,            // the date of a new scenario is not a finite number
    PadTaken,               // the pad picked for the craft is held by another craft (Name)
    NoFreePad,              // every pad of the base is held by another craft
    NoClearOrbitPoint,      // another craft is within reach of every point of the orbit, a degree apart
};

// A refusal, given as a value: the text it concerns is left as it was. It
// holds what happened, the kind and the values involved, and each front end
// words it: the command line prints Message(), the window words it for
// translation.
struct ScenarioConflict {
    ConflictReason Reason{};
    // The craft, block, module, base or section involved, in UTF-8; "SHIPS"
    // for the craft section.
    std::string Name{};
    // NameTakenByOtherClass: the class of the block that bears the name;
    // none when its head line has no colon, and so no class.
    std::optional<std::string> Class{};
    // The line involved, from 1: the block's head line (BlockNotClosed), the
    // BEGIN_SHIPS line (SectionNotClosed), the over-long line (HeadLineTooLong).
    std::size_t Line = 0;
    int Pad = 0;   // PadTaken: the pad picked
    int Slot = 0;  // ModuleNameHeldByCraft: 1 or 2, the slot whose module's name is held
    // BlockNotClosed: the block swallows an END_SHIPS line, rather than running to the text's end.
    bool BeforeEndShips = false;
    // ModuleNameHeldByCraft: the craft itself bears the module's name, rather than a block left unattached.
    bool HeldByTheCraft = false;
    // UnsoundName: a slot holds a module, so that a blank in the name is refused too.
    bool WithModule = false;
    // DuplicateCraft: a rename would give the name to a second craft, rather than two craft bearing it already.
    bool ByRenaming = false;

    // One sentence for the user, in English.
    std::string Message() const;
};
