#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "scenario/ScenarioConflict.h"

// A craft renamed in a scenario text where it stands: the name on its head
// line, and the name on the ATTACHED line of every module attached to it, so
// that the modules stay with it. Every other byte is kept.
namespace CraftRename {

// The text with the Vardun craft `from` called `to` (UTF-8; written in the
// text's own code page). Refused when the text holds no craft `from`, holds
// another craft called `to` already, or cannot hold the name in its code page.
std::variant<std::string, ScenarioConflict> Rename(std::string_view text, std::string_view from, std::string_view to);

}  // namespace CraftRename
