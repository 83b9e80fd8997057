#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Which of a list of choices a typed word names. Each choice goes by two names:
// its row's text in the window (`rows`) and its short word on the command line
// (`words`, in the same order; empty when the choices have none). The word
// names the choice one of whose names it equals, or else the only choice one
// of whose names it is the start of, ignoring ASCII case and the blanks around
// it. Nothing when it names none, or the start of several. The window's boxes
// and the command line's options read typed words the same way.
std::optional<std::size_t> MatchChoice(std::span<const std::string_view> rows, std::span<const std::string_view> words,
                                       std::string_view typed);

// The choices one of whose names `typed` is the start of, in their order: for
// saying which choices a word that names none could have meant.
std::vector<std::size_t> ChoicesStartedBy(std::span<const std::string_view> rows,
                                          std::span<const std::string_view> words, std::string_view typed);
