// Saves a record into any text and aborts at the first save that changes a
// byte outside the craft's own blocks, writes blocks other than the writer's,
// does not read back as the record saved, or changes again when repeated; and
// at a text refused for its bytes that was sound, or the other way round.
//
// An input is read as:
//   byte 0     the status: its low bit, Landed or Orbiting
//   byte 1     the pods, modulo 3
//   byte 2     the radiator: its low bit, retracted (0) or extended (-1)
//   byte 3     the fuel in percent, modulo 101
//   byte 4     the slots: modulo 5 for slot 1, divided by 5 and modulo 5 for slot 2
//   byte 5     the length of the name, cut to what follows
//   then       the name, and the scenario text is the rest
// Missing bytes read as zero, so every input is a record the window can give,
// but for its name, which may hold any bytes.
//
// The seeds in scenario-file-corpus/ were written by hand in this layout, e.g.
//   printf '\1\1\1\45\13\7Kestrel' > seed; cat file.scn >> seed
// for Kestrel orbiting with hover pods, its radiator out, 37 % fuel, an
// external tank in slot 1 and passengers in slot 2.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/ScenarioFile.h"
#include "scenario/ScenarioWriter.h"
#include "scenario/Utf8.h"
#include "scenario/VesselName.h"
#include "scenario/VesselReader.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint8_t TakeByte(Bytes& bytes)
{
    if (bytes.empty()) {
        return 0;
    }
    const std::uint8_t byte = bytes.front();
    bytes = bytes.subspan(1);
    return byte;
}

VesselSetup Decode(Bytes& bytes)
{
    VesselSetup setup;
    setup.Status = static_cast<VesselStatus>(TakeByte(bytes) & 1);
    setup.StatusText = std::string(VesselStatusTexts[static_cast<std::size_t>(setup.Status)]);
    setup.Pods = static_cast<PodPosition>(TakeByte(bytes) % 3);
    setup.Radiator = static_cast<std::int16_t>(-(TakeByte(bytes) & 1));
    setup.Fuel = static_cast<std::int16_t>(TakeByte(bytes) % 101);
    const int slots = TakeByte(bytes);
    setup.Slot1 = static_cast<PayloadKind>(slots % 5);
    setup.Slot2 = static_cast<PayloadKind>(slots / 5 % 5);
    const Bytes name = bytes.first(std::min<std::size_t>(TakeByte(bytes), bytes.size()));
    bytes = bytes.subspan(name.size());
    setup.VesselName.assign(name.begin(), name.end());
    return setup;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "scenario_file_fuzzer: %s\n", what.c_str());
    std::abort();
}

ScenarioFile ParseOrFail(std::string_view text, const char* which)
{
    auto file = ScenarioFile::Parse(text);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&file)) {
        Fail(std::string(which) + " text is refused: " + conflict->Message);
    }
    return std::get<ScenarioFile>(std::move(file));
}

CraftBlocks FindOrFail(const ScenarioFile& file, std::string_view name)
{
    auto craft = file.FindCraft(name);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&craft)) {
        Fail("the craft is refused: " + conflict->Message);
    }
    return std::get<CraftBlocks>(std::move(craft));
}

std::string_view BlockText(std::string_view text, const ScenarioBlock& block)
{
    return text.substr(block.Begin, block.End - block.Begin);
}

// The craft's blocks, head and modules, in file order.
std::vector<ScenarioBlock> InFileOrder(const CraftBlocks& craft)
{
    std::vector<ScenarioBlock> blocks = craft.Modules;
    if (craft.Head) {
        blocks.push_back(*craft.Head);
    }
    std::sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) { return a.Begin < b.Begin; });
    return blocks;
}

// Where each splice's text stands in the new text.
struct Placed {
    std::size_t Begin;
    std::size_t End;
};

// The bytes between and around the splices are the input's, and each splice
// takes out exactly one of the craft's old blocks, or adds before END_SHIPS
// when the craft had none. Gives where the splices landed in the new text,
// which is built here by hand and must be what Join and Pieces give.
std::vector<Placed> CheckSplices(std::string_view input, const SavedCraft& saved, const ScenarioFile& before,
                                 const std::vector<ScenarioBlock>& old)
{
    std::string output;
    std::vector<Placed> placed;
    std::size_t in = 0;
    std::size_t replaced = 0;
    for (const TextSplice& splice : saved.Splices) {
        if (splice.Begin < in || splice.End < splice.Begin || splice.End > input.size()) {
            Fail("the splices overlap or leave the text");
        }
        if (splice.Begin == splice.End) {
            if (!old.empty() || splice.Begin != before.SectionEnd()) {
                Fail("blocks were added elsewhere than before END_SHIPS, though the craft had blocks");
            }
        } else if (replaced >= old.size() || old[replaced].Begin != splice.Begin || old[replaced].End != splice.End) {
            Fail("a splice took out something that is not one of the craft's blocks");
        } else {
            ++replaced;
        }
        output.append(input.substr(in, splice.Begin - in));
        placed.push_back({output.size(), output.size() + splice.Text.size()});
        output.append(splice.Text);
        in = splice.End;
    }
    output.append(input.substr(in));
    if (replaced != old.size()) {
        Fail("one of the craft's old blocks was left in place");
    }
    std::string pieces;
    for (const std::string_view piece : ScenarioFile::Pieces(input, saved)) {
        pieces.append(piece);
    }
    if (pieces != output || ScenarioFile::Join(input, saved) != output) {
        Fail("the pieces of the new text are not the old text with the splices made");
    }
    return placed;
}

// The lines of the craft's old blocks whose first non-blank character is a ';'.
std::string CommentLines(std::string_view text, const std::vector<ScenarioBlock>& old)
{
    std::string comments;
    for (const ScenarioBlock& block : old) {
        std::string_view rest = BlockText(text, block);
        while (!rest.empty()) {
            const auto lf = rest.find('\n');
            const std::string_view line = rest.substr(0, lf == std::string_view::npos ? rest.size() : lf + 1);
            const auto first = line.find_first_not_of(" \t");
            if (first != std::string_view::npos && line[first] == ';') {
                comments.append(line);
            }
            rest.remove_prefix(line.size());
        }
    }
    return comments;
}

// The writer's blocks, one string each.
std::vector<std::string> SplitBlocks(std::string_view text)
{
    std::vector<std::string> blocks;
    for (auto end = text.find("\nEND\r\n"); end != std::string_view::npos; end = text.find("\nEND\r\n")) {
        blocks.emplace_back(text.substr(0, end + 6));
        text.remove_prefix(end + 6);
    }
    return blocks;
}

// The craft's blocks in the new text are the writer's, in the file's line
// ending, and lie inside the splices; what else the splices hold is the
// comment lines of the old blocks, in order.
void CheckNewBlocks(const SavedCraft& saved, const std::vector<Placed>& placed, const ScenarioFile& after,
                    const std::vector<ScenarioBlock>& own, std::string_view oldComments)
{
    const std::string_view output = after.Text();
    std::vector<std::string> written;
    std::string kept;
    auto next = own.begin();
    for (const Placed& splice : placed) {
        std::size_t at = splice.Begin;
        for (; next != own.end() && next->Begin < splice.End; ++next) {
            if (next->Begin < splice.Begin || next->End > splice.End) {
                Fail("one of the craft's blocks lies outside the splices");
            }
            kept.append(output.substr(at, next->Begin - at));
            std::string text(BlockText(output, *next));
            if (after.LineEnding() == "\n") {
                for (auto lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 2)) {
                    text.insert(lf, 1, '\r');
                }
            }
            written.push_back(std::move(text));
            at = next->End;
        }
        kept.append(output.substr(at, splice.End - at));
    }
    if (next != own.end()) {
        Fail("one of the craft's blocks lies outside the splices");
    }
    std::vector<std::string> generated = SplitBlocks(saved.Generated);
    std::sort(written.begin(), written.end());
    std::sort(generated.begin(), generated.end());
    if (written != generated) {
        Fail("the craft's blocks in the text are not the writer's");
    }
    if (kept != oldComments) {
        Fail("the splices do not hold exactly the comment lines of the old blocks besides the new blocks");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    VesselSetup setup = Decode(bytes);
    const std::string input(bytes.begin(), bytes.end());

    const auto result = ScenarioFile::Save(input, setup);
    const bool sound = Utf8::IsValid(input) && input.find('\0') == std::string::npos;
    if (const auto* conflict = std::get_if<ScenarioConflict>(&result)) {
        if ((conflict->Reason == ConflictReason::NotScenarioText) == sound) {
            Fail("a text was refused as not a scenario text, or let through, wrongly: " + conflict->Message);
        }
        return 0;
    }
    if (!sound) {
        Fail("a text with NUL bytes or invalid UTF-8 was saved into");
    }
    const SavedCraft& saved = std::get<SavedCraft>(result);
    setup.VesselName = std::string(VesselName::Effective(setup.VesselName));

    const ScenarioFile before = ParseOrFail(input, "the old");
    const std::vector<ScenarioBlock> old = InFileOrder(FindOrFail(before, setup.VesselName));
    const std::vector<Placed> placed = CheckSplices(input, saved, before, old);
    const std::string output = ScenarioFile::Join(input, saved);
    const ScenarioFile after = ParseOrFail(output, "the new");
    CheckNewBlocks(saved, placed, after, InFileOrder(FindOrFail(after, setup.VesselName)), CommentLines(input, old));
    if (saved.Generated != ScenarioWriter::WriteScenario(setup, saved.Modules)) {
        Fail("the generated text is not the writer's for the names given");
    }

    auto reading = VesselReader::ReadCraft(after, setup.VesselName);
    if (const auto* conflict = std::get_if<ScenarioConflict>(&reading)) {
        Fail("the saved craft cannot be read back: " + conflict->Message);
    }
    const VesselReading& read = std::get<VesselReading>(reading);
    const VesselSetup& back = read.Setup;
    if (back.VesselName != setup.VesselName || back.Status != setup.Status || back.StatusText != setup.StatusText
        || back.Pods != setup.Pods || back.Radiator != setup.Radiator || back.Fuel != setup.Fuel
        || back.Slot1 != setup.Slot1 || back.Slot2 != setup.Slot2) {
        Fail("the saved craft reads back as another record");
    }
    if (!read.Unrepresented.empty()) {
        Fail("the saved craft reads back with something the window cannot show: " + read.Unrepresented.front());
    }

    const auto again = after.SaveCraft(setup);
    if (!std::holds_alternative<SavedCraft>(again)
        || ScenarioFile::Join(output, std::get<SavedCraft>(again)) != output) {
        Fail("saving the same record again changed the text");
    }
    return 0;
}
