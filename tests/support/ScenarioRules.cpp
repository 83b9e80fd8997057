/*
 * Checks a written scenario text by walking it with LineReader, which consumes only lines ended by
 * CR LF and counts them. The first block must open with the exact head line built from the
 * effective vessel name. Each later block needs a VD-PL01: or VD-PL02: head and then the exact
 * ATTACHED line naming the craft. Every block needs the exact status line, indented body lines and
 * a closing END. Block count and PAYLOAD MASS are compared with the setup's slots only when the
 * walk found no error.
 */
#include "tests/support/ScenarioRules.h"

#include <string_view>

#include "scenario/VesselName.h"

namespace {

using namespace std::string_view_literals;

bool IsPayloadKind(PayloadKind kind)
{
    // Relies on the enum placing every payload kind between ExternalTank and Cargo, with Empty
    // outside that range.
    return kind >= PayloadKind::ExternalTank && kind <= PayloadKind::Cargo;
}

// Walks the text line by line. The name and the status text may hold any
// bytes, line breaks included, so the lines that carry them are matched whole
// against their expected form instead of being found by splitting.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }
    // Counts the lines taken so far. A failed TakeExact is reported at LineNumber()+1, the line it
    // could not match. After Take, LineNumber() is the line just read.
    int LineNumber() const { return m_line; }

    bool TakeExact(std::string_view line)
    {
        // Fails without consuming anything unless the line is followed at once by CR LF, so a
        // longer line with the same start does not match.
        if (m_rest.size() < line.size() + 2 || m_rest.substr(0, line.size()) != line
            || m_rest.substr(line.size(), 2) != "\r\n"sv) {
            return false;
        }
        Advance(line.size() + 2);
        return true;
    }

    // The next line without its CR LF; false when no CR LF is left.
    bool Take(std::string_view& line)
    {
        const auto end = m_rest.find("\r\n"sv);
        if (end == std::string_view::npos) {
            return false;
        }
        line = m_rest.substr(0, end);
        Advance(end + 2);
        return true;
    }

private:
    void Advance(std::size_t count)
    {
        m_rest.remove_prefix(count);
        ++m_line;
    }

    std::string_view m_rest;
    int m_line = 0;
};

}  // namespace

std::vector<std::string> CheckScenarioRules(const VesselSetup& setup, const std::string& text)
{
    std::vector<std::string> errors;
    auto fail = [&errors](int line, const std::string& what) {
        errors.push_back("line " + std::to_string(line) + ": " + what);
    };

    const std::string craft(VesselName::Effective(setup.VesselName));
    const std::string headLine = craft + ":Vardun";
    const std::string statusLine = "  STATUS " + setup.StatusText + " Moon";
    // Each filled slot adds 1; OneRequestSetup fills both, so 3 blocks are expected.
    const int payloadBlocks = int{IsPayloadKind(setup.Slot1)} + int{IsPayloadKind(setup.Slot2)};

    LineReader reader(text);
    int blocks = 0;
    long long payloadMass = 0;
    std::string_view line;
    while (!reader.AtEnd() && errors.empty()) {
        const bool vesselBlock = blocks == 0;
        if (vesselBlock ? !reader.TakeExact(headLine) : !reader.Take(line)) {
            fail(reader.LineNumber() + 1, "no head line");
            break;
        }
        // Reported without stopping, so the rest of the block is still checked.
        if (!vesselBlock && line.substr(0, 8) != "VD-PL01:"sv && line.substr(0, 8) != "VD-PL02:"sv) {
            fail(reader.LineNumber(), "not a payload head line");
        }
        if (!reader.TakeExact(statusLine)) {
            fail(reader.LineNumber() + 1, "the status line does not carry the status text unchanged");
            break;
        }
        // The craft's name may hold any bytes too, so its ATTACHED line is matched whole.
        const char port = line.substr(0, 8) == "VD-PL01:"sv ? '0' : '1';
        if (!vesselBlock && !reader.TakeExact("  ATTACHED 0:" + std::string(1, port) + "," + craft)) {
            fail(reader.LineNumber() + 1, "the module is not attached to the craft by its name");
            break;
        }
        bool closed = false;
        while (reader.Take(line)) {
            if (line == "END"sv) {
                closed = true;
                break;
            }
            if (line.empty()) {
                fail(reader.LineNumber(), "blank line");
            } else if (line.size() < 3 || line.substr(0, 2) != "  "sv || line[2] < 'A' || line[2] > 'Z'
                       || line.find_first_of("\r\n"sv) != std::string_view::npos) {
                fail(reader.LineNumber(), "not a body line indented by two blanks");
            } else if (line.substr(0, 15) == "  PAYLOAD MASS "sv) {
                payloadMass = std::stoll(std::string(line.substr(15)));
            }
        }
        // Also reached when the final END lacks its CR LF, because Take then finds no line.
        if (!closed) {
            fail(reader.LineNumber(), "the block does not close with END, or the text does not end in CR LF");
        }
        ++blocks;
    }

    if (errors.empty() && blocks != 1 + payloadBlocks) {
        errors.push_back("expected " + std::to_string(1 + payloadBlocks) + " blocks, found " + std::to_string(blocks));
    }
    // One module needs 42000 and two need 84000. With none, a text without a PAYLOAD MASS line
    // passes, since payloadMass starts at 0.
    if (errors.empty() && payloadMass != 42000LL * (blocks - 1)) {
        errors.push_back("PAYLOAD MASS " + std::to_string(payloadMass) + " beside " + std::to_string(blocks - 1)
                         + " payload blocks");
    }
    return errors;
}
