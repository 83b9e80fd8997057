#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "scenario/ScenarioFinding.h"

// Every code a finding may have: its short stable word, for scripts and for
// the options that pick findings, its severity, and one line of what it
// means, as check --help lists them.
struct FindingCodeInfo {
    FindingCode Code;
    std::string_view Word;  // "pad-taken"
    ScenarioFinding::Severity Level;
    std::string_view Meaning;  // "two landed craft on one pad"
};

namespace FindingCodes {

// All of them, errors first, then warnings, then notes.
std::span<const FindingCodeInfo> All();

const FindingCodeInfo& Of(FindingCode code);

// The code of a word, as All() spells it.
std::optional<FindingCode> Find(std::string_view word);

// "error", "warning" or "note".
std::string_view SeverityWord(ScenarioFinding::Severity level);

}  // namespace FindingCodes
