/*
 * Models the simulator's load of a scenario text. Read splits the text into lines and skips to the
 * first line beginning with BEGIN_SHIPS in any case. It then takes each non-blank cleaned line as
 * a name:class head and gathers its cleaned body lines up to END, stopping at END_SHIPS or at a
 * raw line over 255 bytes. AttachedLine, AttachedName and AttachedTo work on the resulting Load,
 * resolving a module's ATTACHED line to a craft by name, ASCII case aside.
 */
#include "tests/support/LoaderModel.h"

#include <cctype>
#include <sstream>

namespace LoaderModel {

namespace {

// Folds only A to Z, so names holding other bytes must match byte for byte.
std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return text;
}

bool Same(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}

// Everything from the first ';' on goes, then blanks and tabs at both ends.
std::string Cleaned(std::string line)
{
    const auto comment = line.find(';');
    if (comment != std::string::npos) {
        line.erase(comment);
    }
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // A CR is dropped only when more text follows. A last line "END\r" with no LF keeps its
        // CR, which Cleaned does not strip, so it is not read as END.
        if (!line.empty() && line.back() == '\r' && !in.eof()) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

Load Read(std::string_view text)
{
    Load load;
    const std::vector<std::string> lines = Lines(text);
    std::size_t at = 0;
    while (at < lines.size() && Lower(lines[at].substr(0, 11)) != "begin_ships") {
        ++at;
    }
    if (at == lines.size()) {
        return load;
    }
    load.SectionFound = true;
    for (++at; at < lines.size(); ++at) {
        // Measured on the raw line, comment and blanks included. CutAt counts lines from 1.
        if (lines[at].size() > 255) {
            load.CutAt = at + 1;
            return load;
        }
        const std::string head = Cleaned(lines[at]);
        if (Same(head, "END_SHIPS")) {
            return load;
        }
        if (head.empty()) {
            load.BlankHeadLines.push_back(at + 1);
            continue;
        }
        LoadedCraft craft;
        craft.HeadLine = at + 1;
        const auto colon = head.find(':');
        craft.Name = head.substr(0, colon);
        // With no colon the whole head is both name and class: "mir" loads as mir of class mir.
        craft.Class = colon == std::string::npos ? head : head.substr(colon + 1);
        // Stops on the END line, which the outer ++at then steps past. With no END it runs to the
        // end of the text, taking END_SHIPS in as a body line.
        for (++at; at < lines.size(); ++at) {
            const std::string line = Cleaned(lines[at]);
            if (Same(line, "END")) {
                break;
            }
            if (!line.empty()) {
                craft.Lines.push_back(line);
            }
        }
        load.Craft.push_back(std::move(craft));
    }
    return load;
}

std::string AttachedLine(const LoadedCraft& craft)
{
    for (const std::string& line : craft.Lines) {
        if (Same(line.substr(0, 8), "ATTACHED") && (line.size() == 8 || line[8] == ' ' || line[8] == '\t')) {
            return line;
        }
    }
    return {};
}

std::string AttachedName(const LoadedCraft& module)
{
    const std::string line = AttachedLine(module);
    const auto comma = line.find(',');
    if (comma == std::string::npos) {
        return {};
    }
    const std::string rest = line.substr(comma + 1);
    const auto begin = rest.find_first_not_of(" \t");
    // Takes the name from the first non-blank after the first comma up to the next blank or tab:
    // "ATTACHED 0:0,Moon Lander" gives "Moon".
    return begin == std::string::npos ? std::string() : rest.substr(begin, rest.find_first_of(" \t", begin) - begin);
}

std::optional<std::size_t> AttachedTo(const Load& load, const LoadedCraft& module)
{
    const std::string name = AttachedName(module);
    for (std::size_t i = 0; i < load.Craft.size(); ++i) {
        if (!name.empty() && Same(load.Craft[i].Name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace LoaderModel
