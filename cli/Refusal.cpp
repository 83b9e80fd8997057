/*
 * Builds the one-line refusals of the command line. Every message but Alone and Contradiction goes
 * through Line, which writes "where: what; who takes taken" and ends the line. Who is the option
 * itself for a refused or missing value, and otherwise the last word of where. Values the user
 * typed pass through Quoted, which keeps the message on one line whatever bytes they hold.
 */
#include "cli/Refusal.h"

#include <array>
#include <cstdio>

#include "scenario/Utf8.h"
#include "scenario/VesselName.h"

namespace {

// Who takes the options: the command, the last word of "vardun-scenario write",
// or the program itself.
std::string_view Taker(std::string_view where)
{
    // "vardun-scenario write" gives write; a where with no blank, such as "vardun-scenario", is
    // its own taker.
    const auto blank = where.rfind(' ');
    return blank == std::string_view::npos ? where : where.substr(blank + 1);
}

// Where "vardun-scenario read", what "FILE is missing", who read and taken "FILE, --vessel or
// --help" give "vardun-scenario read: FILE is missing; read takes FILE, --vessel or --help" and a
// newline.
std::string Line(std::string_view where, std::string_view what, std::string_view who, std::string_view taken)
{
    std::string line;
    line.append(where).append(": ").append(what).append("; ").append(who).append(" takes ").append(taken);
    return line.append("\n");
}

}  // namespace

namespace Refusal {

std::string Quoted(std::string_view value)
{
    std::string quoted = "'";
    // Utf8::Next returns the character at `at` and moves `at` on; `start` keeps where the
    // character began, so its bytes can be copied or shown.
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t start = at;
        const char32_t character = Utf8::Next(value, at);
        // A byte that starts no UTF-8 character is shown as its value in hex, such as <0xFF>.
        // Those six characters and the terminator fit in eight.
        if (character == Utf8::kInvalid) {
            std::array<char, 8> byte{};
            std::snprintf(byte.data(), byte.size(), "<0x%02X>", static_cast<unsigned char>(value[start]));
            quoted += byte.data();
        } else if (VesselName::IsControl(character)) {
            quoted.append("<").append(VesselName::Describe(character)).append(">");
        } else {
            // Any other character is copied as the bytes it came in.
            quoted.append(value.substr(start, at - start));
        }
    }
    return quoted + "'";
}

std::string ValueRefused(std::string_view where, std::string_view option, std::string_view value, std::string_view why,
                         std::string_view takes)
{
    std::string what(option);
    what.append(" ").append(Quoted(value)).append(" is not accepted");
    // With an empty why the sentence stops at "is not accepted".
    if (!why.empty()) {
        what.append(": ").append(why);
    }
    return Line(where, what, option, takes);
}

std::string ValueMissing(std::string_view where, std::string_view option, std::string_view takes)
{
    return Line(where, std::string(option) + " needs a value", option, takes);
}

std::string UnknownOption(std::string_view where, std::string_view option, std::string_view taken)
{
    return Line(where, "unknown option " + Quoted(option), Taker(where), taken);
}

std::string UnexpectedArgument(std::string_view where, std::string_view argument, std::string_view taken)
{
    return Line(where, "unexpected argument " + Quoted(argument), Taker(where), taken);
}

std::string OperandMissing(std::string_view where, std::string_view operand, std::string_view taken)
{
    return Line(where, std::string(operand) + " is missing", Taker(where), taken);
}

std::string Alone(std::string_view where, std::string_view option, std::string_view partners)
{
    std::string line(where);
    line.append(": ").append(option).append(" is not accepted alone; ").append(option).append(" goes with ");
    return line.append(partners).append("\n");
}

std::string Contradiction(std::string_view where, std::string_view option, std::string_view clash,
                          std::string_view hint)
{
    std::string line(where);
    line.append(": ").append(option).append(" is not accepted ").append(clash).append("; ").append(hint);
    return line.append("\n");
}

std::string UnknownCommand(std::string_view where, std::string_view command, std::string_view taken)
{
    return Line(where, "unknown command " + Quoted(command), Taker(where), taken);
}

// Commas go between items and "or" before the last: one item stands alone, two give "a or b",
// three give "a, b or c", and none gives an empty string.
std::string ListOf(std::span<const std::string_view> items)
{
    std::string list;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) {
            list += index + 1 == items.size() ? " or " : ", ";
        }
        list += items[index];
    }
    return list;
}

}  // namespace Refusal
