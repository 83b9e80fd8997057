#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Which of a list of choices a typed word names: the choice it equals, or
// else the only choice it is the start of, ignoring ASCII case and the blanks
// around it. Nothing when it names none, or the start of several. The window's
// boxes and the command line's options read typed words the same way.
std::optional<std::size_t> MatchChoice(std::span<const std::string_view> choices, std::string_view typed);
