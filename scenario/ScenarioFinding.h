#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One place where the simulator will read a scenario text otherwise than the
// text seems to say, as the checker reports it.
struct ScenarioFinding {
    enum class Severity {
        Error,    // craft are lost, or the load stops
        Warning,  // the craft load, but not as the text seems to say
    };

    std::size_t Line = 0;  // from 1; 0 when it concerns the whole text
    Severity Level = Severity::Warning;
    std::string Craft;      // the block it concerns, its name in UTF-8; empty for none
    std::string_view Code;  // stable, for scripts: "head-line-too-long", "pad-taken", ...
    std::string Message;    // one line in UTF-8, without control characters: what the simulator will do
};
