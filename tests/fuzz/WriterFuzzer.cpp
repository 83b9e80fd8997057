// Feeds the scenario writer every record the bytes can spell and aborts at the
// first text that breaks a rule every scenario keeps, or that a second call
// does not repeat byte for byte.
//
// An input is read as:
//   bytes 0-11   Status, Pods, Radiator, Fuel, Slot1, Slot2: 16-bit
//                little-endian two's complement each
//   bytes 12-13  the length of VesselName, 16-bit little-endian, cut to what
//                follows
//   then         VesselName, and StatusText is the rest
// Missing bytes read as zero, so every input, the empty one included, is a
// record, and the names may hold any bytes: NUL, CR and LF too.
//
// Each seed in corpus/ was written by one printf in this layout and is named
// after the record it holds; the window's whole worked example (Orbiting,
// Hover, radiator out, fuel 37, an external tank in slot 1, the VIP module in
// slot 2) was made with
//   printf '\1\0\1\0\377\377\45\0\1\0\3\0\6\0VardunOrbiting' > corpus/orbiting-both-slots

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "scenario/ScenarioWriter.h"
#include "scenario/VesselName.h"
#include "tests/support/ScenarioRules.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint16_t TakeWord(Bytes& bytes)
{
    std::uint16_t word = 0;
    for (int shift = 0; shift < 16 && !bytes.empty(); shift += 8) {
        word = static_cast<std::uint16_t>(word | bytes.front() << shift);
        bytes = bytes.subspan(1);
    }
    return word;
}

std::int16_t TakeSigned(Bytes& bytes)
{
    return static_cast<std::int16_t>(TakeWord(bytes));
}

std::string TakeText(Bytes& bytes, std::size_t length)
{
    const Bytes text = bytes.first(std::min(length, bytes.size()));
    bytes = bytes.subspan(text.size());
    return {text.begin(), text.end()};
}

VesselSetup Decode(Bytes bytes)
{
    VesselSetup setup;
    setup.Status = static_cast<VesselStatus>(TakeSigned(bytes));
    setup.Pods = static_cast<PodPosition>(TakeSigned(bytes));
    setup.Radiator = TakeSigned(bytes);
    setup.Fuel = TakeSigned(bytes);
    setup.Slot1 = static_cast<PayloadKind>(TakeSigned(bytes));
    setup.Slot2 = static_cast<PayloadKind>(TakeSigned(bytes));
    setup.VesselName = TakeText(bytes, TakeWord(bytes));
    setup.StatusText = TakeText(bytes, bytes.size());
    return setup;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "writer_fuzzer: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const VesselSetup setup = Decode(Bytes(data, size));
    const std::string text = ScenarioWriter::WriteScenario(setup);

    const std::vector<std::string> broken = CheckScenarioRules(setup, text);
    if (!broken.empty()) {
        Fail(broken.front());
    }
    if (ScenarioWriter::WriteScenario(setup) != text) {
        Fail("a second call with the same record gave another text");
    }
    const std::string_view craft = VesselName::Effective(setup.VesselName);
    const std::string blocks = ScenarioWriter::WriteVesselBlock(setup)
                               + ScenarioWriter::WritePayloadBlock(1, setup.Slot1, setup.StatusText, craft, "VD-PL01")
                               + ScenarioWriter::WritePayloadBlock(2, setup.Slot2, setup.StatusText, craft, "VD-PL02");
    if (blocks != text) {
        Fail("the text is not the vessel block followed by the blocks of slot 1 and slot 2");
    }
    return 0;
}
