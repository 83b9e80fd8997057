#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What reading a command's arguments against its option table gave.
struct OptionsRead {
    // The line to print when an argument was refused; reading stops there.
    std::optional<std::string> refusal;
    // -h or --help came before any refusal; reading stops there.
    bool helpWanted = false;
    // The arguments that are no options (a lone "-" is one, and so is
    // everything after "--"), in their order; each command says what it
    // makes of them.
    std::vector<std::string_view> operands;
};
