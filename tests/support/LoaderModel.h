#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A model of how the simulator loads a scenario text's craft, written from
// the file-format facts alone and sharing no code with scenario/, so that the
// tests that judge the program by it cannot share the program's faults.
namespace LoaderModel {

struct LoadedCraft {
    std::string Name;
    std::string Class;
    std::vector<std::string> Lines;  // its own lines, cleaned; blank ones left out
    std::size_t HeadLine = 0;        // from 1
};

struct Load {
    bool SectionFound = false;
    std::vector<LoadedCraft> Craft;           // in file order, up to where reading stops
    std::vector<std::size_t> BlankHeadLines;  // where the load would stop with an error; read past here
    std::optional<std::size_t> CutAt;         // a head line too long for the buffer: no craft from it on
};

// Reads the craft section the simulator's way.
Load Read(std::string_view text);

// The index of the craft a module's ATTACHED line ties it to, or nothing:
// the name stops at the first blank or tab, and the first craft whose name
// matches it, ASCII case aside, is the one.
std::optional<std::size_t> AttachedTo(const Load& load, const LoadedCraft& module);

// The name a craft's ATTACHED line ties it to, as the simulator reads it: up
// to the first blank or tab; empty when it has none.
std::string AttachedName(const LoadedCraft& module);

// The craft's first ATTACHED line, cleaned (one with nothing after the
// keyword counts, and ties the craft to none); empty when it has none.
std::string AttachedLine(const LoadedCraft& craft);

}  // namespace LoaderModel
