#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/HelpFormat.h"
#include "cli/OptionsRead.h"
#include "cli/Refusal.h"

// A command's options as one table: each row says how an option is spelled,
// what its value may be and how the value goes into the command's request.
// Reading the arguments, the command's --help and its refusals all come from
// the rows, so a new option is one more row.
//
// Options are spelled "--name VALUE" or "--name=VALUE"; the value is the next
// argument whatever it starts with. Every table takes -h and --help.
template <typename Request>
class OptionTable {
public:
    struct Row {
        std::string_view name;       // with its dashes: "--fuel"
        std::string_view valueName;  // "PERCENT"; empty for a switch, which takes no value
        std::string_view what;       // "how full the main tank is"
        std::string_view takes;      // "a whole number from 0 to 100"; empty for a switch
        std::string_view fallback;   // what holds when the option is not given
        // Puts the value into the request. Nothing when the value was taken,
        // else why not: empty when `takes` says it all.
        std::optional<std::string> (*apply)(Request& request, std::string_view value);
    };

    // `where` names the command in refusals: "vardun-scenario write".
    constexpr explicit OptionTable(std::string_view where, std::span<const Row> rows) : m_where(where), m_rows(rows) {}

    OptionsRead Read(std::span<const std::string_view> arguments, Request& request) const
    {
        OptionsRead read;
        bool optionsEnded = false;
        for (std::size_t at = 0; at < arguments.size(); ++at) {
            const std::string_view argument = arguments[at];
            if (optionsEnded || !argument.starts_with('-') || argument == "-") {
                read.operands.push_back(argument);
                continue;
            }
            if (argument == "--") {
                optionsEnded = true;
                continue;
            }
            if (argument == "-h" || argument == "--help") {
                read.helpWanted = true;
                return read;
            }
            const auto equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
            const std::string_view name = argument.substr(0, equals);
            const Row* row = Find(name);
            if (row == nullptr) {
                read.refusal = Refusal::UnknownOption(m_where, name, Names());
                return read;
            }
            std::optional<std::string_view> value;
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            }
            if (row->valueName.empty() && value) {
                read.refusal = Refusal::ValueRefused(m_where, name, *value, {}, "no value");
                return read;
            }
            if (!row->valueName.empty() && !value) {
                if (at + 1 == arguments.size()) {
                    read.refusal = Refusal::ValueMissing(m_where, name, row->takes);
                    return read;
                }
                value = arguments[++at];
            }
            if (const auto why = row->apply(request, value.value_or(std::string_view{}))) {
                read.refusal = Refusal::ValueRefused(m_where, name, *value, *why, row->takes);
                return read;
            }
        }
        return read;
    }

    // The rows as --help lists them; -h and --help are left to the command's own help.
    std::string Help() const
    {
        std::string help;
        for (const Row& row : m_rows) {
            std::string left(row.name);
            if (!row.valueName.empty()) {
                left.append(" ").append(row.valueName);
            }
            std::string text(row.what);
            if (!row.takes.empty()) {
                text.append(": ").append(row.takes);
            }
            text.append(" (default ").append(row.fallback).append(")");
            help += HelpFormat::Entry(left, text);
        }
        return help;
    }

    // "--name, --status or --help": every option, for refusals.
    std::string Names() const
    {
        std::vector<std::string_view> names;
        for (const Row& row : m_rows) {
            names.push_back(row.name);
        }
        names.push_back("--help");
        return Refusal::ListOf(names);
    }

private:
    const Row* Find(std::string_view name) const
    {
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [name](const Row& r) { return r.name == name; });
        return row == m_rows.end() ? nullptr : &*row;
    }

    std::string_view m_where;
    std::span<const Row> m_rows;
};
