/*
 * Builds a FindingBlock from a section's block, naming it as the section shows it.
 */
#include "scenario/ScenarioFinding.h"

#include "scenario/CraftSection.h"

FindingBlock FindingBlock::Of(const CraftSection& section, const SectionBlock& block, std::size_t line)
{
    return {section.Shown(block.Name), block.Attached, block.Line, line};
}
