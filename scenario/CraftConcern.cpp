/*
 * Gathers what findings can touch one named craft in a section's text: the head lines of its head
 * and module blocks, its pad when the head is landed on the Moon at kBaseName, and the steps its
 * XPDR, IDS and NAVFREQ lines give. Of leaves the concern empty when the text does not read as a
 * section, the name has no encoding in the text's bytes, or the craft is not found. Concerns then
 * tests one finding against these sorted lists by binary search.
 */
#include "scenario/CraftConcern.h"

#include <algorithm>
#include <string>
#include <variant>

#include "scenario/CraftBlock.h"
#include "scenario/CraftSection.h"
#include "scenario/ScenarioLines.h"
#include "scenario/StartPosition.h"
#include "scenario/Windows1252.h"

CraftConcern CraftConcern::Of(std::string_view text, std::string_view name)
{
    CraftConcern concern;
    const auto read = CraftSection::Read(text);
    const auto* section = std::get_if<CraftSection>(&read);
    if (section == nullptr) {
        return concern;
    }
    // The name in the text's own bytes, as the save looks a craft up.
    std::string bytes(name);
    // In a text not in UTF-8 the name is encoded to Windows-1252; a name with no such encoding
    // leaves the concern empty.
    if (!section->IsUtf8()) {
        auto encoded = Windows1252::FromUtf8(name);
        if (!encoded) {
            return concern;
        }
        bytes = std::move(*encoded);
    }
    const auto found = section->FindCraft(bytes);
    const auto* craft = std::get_if<CraftBlocks>(&found);
    if (craft == nullptr || craft->Head == nullptr) {
        return concern;
    }
    // The head comes first, then each module, each read with every keyword.
    std::vector<const SectionBlock*> blocks{craft->Head};
    blocks.insert(blocks.end(), craft->Modules.begin(), craft->Modules.end());
    for (const SectionBlock* block : blocks) {
        concern.m_headLines.push_back(block->Line);
        const CraftBlock record = CraftBlock::Read(text, *block);
        // Only the head block gives the pad. m_pad 0 stands for none, and a BASE line with no
        // readable pad gives 0 as well.
        if (block == craft->Head && record.Status && record.Status->Landed()
            && ScenarioLines::SameIgnoringCase(record.Status->Body, "Moon") && record.Base
            && ScenarioLines::SameIgnoringCase(record.Base->Name, kBaseName)) {
            concern.m_pad = record.Base->Pad.value_or(0);
        }
        if (record.Xpdr) {
            concern.m_steps.push_back(record.Xpdr->Step);
        }
        for (const CraftBlock::DockSignal& signal : record.Ids) {
            concern.m_steps.push_back(signal.Step);
        }
        if (record.NavFreq) {
            concern.m_steps.insert(concern.m_steps.end(), record.NavFreq->Steps.begin(), record.NavFreq->Steps.end());
        }
    }
    // Both lists are sorted for the binary searches in Concerns.
    std::sort(concern.m_steps.begin(), concern.m_steps.end());
    std::sort(concern.m_headLines.begin(), concern.m_headLines.end());
    return concern;
}

bool CraftConcern::Concerns(const ScenarioFinding& finding) const
{
    // A finding that names no block is about the whole text; a head line too
    // long loses every craft from it on.
    if (!finding.Craft.Named()
        || (finding.Code == FindingCode::HeadLineTooLong && !m_headLines.empty()
            && m_headLines.back() >= finding.Line)) {
        return true;
    }
    // A block is the craft's own when its head line is one of the craft's head lines.
    const auto own = [this](const FindingBlock& block) {
        return block.Named() && std::binary_search(m_headLines.begin(), m_headLines.end(), block.HeadLine);
    };
    if (own(finding.Craft) || own(finding.Other)) {
        return true;
    }
    if (finding.Code == FindingCode::AttachedOtherCase
        && std::binary_search(m_headLines.begin(), m_headLines.end(), finding.FirstLine)) {
        return true;
    }
    // A pad finding concerns the craft only when it names the craft's own pad; m_pad 0 matches
    // none.
    const bool onPad = finding.Code == FindingCode::PadTaken || finding.OtherSends == Transmitter::Pad;
    if (onPad && m_pad != 0 && finding.Pad == m_pad) {
        return true;
    }
    // A shared channel concerns the craft when its step is above 0 and is among the craft's steps.
    return finding.Code == FindingCode::ChannelShared && finding.Step > 0
           && std::binary_search(m_steps.begin(), m_steps.end(), finding.Step);
}
